#line 1 "pragma_messages.c"
#pragma udata
#pragma romdata overlay access mysec=0x300
#pragma udata overlay overlay second
#pragma udata access
#pragma code x=
#pragma Code
#pragma list anything at all
#pragma nolist
#pragma interrupt isr save=PROD
#pragma interrupt isr save=TBLPTRU
#pragma interruptlow low save=WREG nosave=WREG
#pragma interrupt high save=WREG nosave=WREG
#pragma interrupt isr nosave=FSR2
#pragma interrupt isr save=section("mydata"), counter
#pragma varlocate 1 a, b
#pragma varlocate "sec" c
#pragma config osc = HS
#pragma config OSC = HS, BORV = 42
#pragma tmpdata
#line 17 "foo.c"
/* The #line directive just above makes __LINE__ 17 here. */
int last = __LINE__;
