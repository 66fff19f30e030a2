// run: zqv18-extended -p TQ2210
/* A register the compiler declares itself may be declared again extern
   with volatile and near added or left out; any other difference, and a
   definition, is 1109 with the compiler's own declaration. */
extern volatile near unsigned char WREG;
extern unsigned char POSTINC0;
extern volatile near unsigned TOS;
extern volatile near char STATUS;
extern const near unsigned char BSR;
volatile near unsigned char PRODL;
extern volatile near unsigned char FSR0;
