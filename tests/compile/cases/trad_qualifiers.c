// run: zqv18-traditional -p TQ2210
/* rom and ram on one level conflict in either order in the traditional
   build; a function cannot be located in RAM. */
rom ram char x;
ram rom char y;
ram void f(void);
