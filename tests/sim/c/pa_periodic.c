/* One function of 1,600 statements whose code repeats every 128 of them:
   nearly every pair of its positions meets, more than the budget of
   procedural abstraction allows, and the dictionary stops growing there.
   The procedures made of what it holds must still add every term. */
volatile unsigned char b = 1;
unsigned char sum;

#define S(i) sum += b + ((i) & 0x7f);
#define S4(i) S(i) S((i) + 1) S((i) + 2) S((i) + 3)
#define S16(i) S4(i) S4((i) + 4) S4((i) + 8) S4((i) + 12)
#define S64(i) S16(i) S16((i) + 16) S16((i) + 32) S16((i) + 48)
#define S320(i) S64(i) S64((i) + 64) S64((i) + 128) S64((i) + 192) S64((i) + 256)

void terms(void) { S320(0) S320(320) S320(640) S320(960) S320(1280) }

void main(void) { terms(); }
