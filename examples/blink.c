/* Toggles a port bit in a loop: the smallest useful firmware. */
#define LED_MASK 0x01

volatile unsigned char PORTB_SHADOW;

void delay(unsigned char n)
{
    while (n--)
        ;
}

void main(void)
{
    for (;;) {
        PORTB_SHADOW ^= LED_MASK;
        delay(200);
    }
}
