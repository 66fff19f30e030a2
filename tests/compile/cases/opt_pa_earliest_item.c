// run: zqv18-extended -p TQ2210 -s -pa=1
/* A sum of 55 terms is 54 equal ADDWF in one block, where pairs of starts
   meet in runs as long as the starts lie apart. A pair belongs to the
   first item of its length, in the dictionary's order, that holds a match
   at either start: a start that a later item took first and an earlier
   item took since is the earlier item's from then on. So the starts 9
   apart spread over several items of 9 nodes, none with six occurrences
   apart, and the best saving is four occurrences of 13: four calls of
   __pa_0, two ADDWF left. */
unsigned char a = 3;
unsigned char r8;

void main(void)
{
  r8 = a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a
     + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a + a
     + a + a + a + a + a;
}
