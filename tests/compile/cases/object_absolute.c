// run: zqv18-extended -p TQ2210 -O-
/* An absolute code section: relocations count from the section's start,
   line entries and symbols carry the address. */
char target;
#pragma code fixed=0x200
void placed(void)
{
    _asm
    movwf target, 1
    _endasm
}
