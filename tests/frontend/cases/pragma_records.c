#line 1 "pragma_records.c"
#pragma udata
#pragma romdata overlay access mysec=0x300
#pragma code boot = 0
#pragma tmpdata isrtmp
#pragma interruptlow low lowtmp save=section("mydata"), counter, section(".tmpdata") nosave=PRODL, TBLPTRU
#pragma interrupt high
#pragma config OSC = HS, BORV = 42
#pragma list
void f(void)
{
#pragma code
}
