 list p=KC600
x movlw #5
 addwf 0x20
 bsf 3,5
 lcall x
 tstf 7
 movfw 0x21
 setc
 end
