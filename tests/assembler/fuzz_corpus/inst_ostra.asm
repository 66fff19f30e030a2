 list p=TQ2210
x bra x
 bnz x
 movff 0x10,0x20
 lfsr 1,0x123
 call x,1
 tblrd *+
 addwf 0x80,f,1
 stkadj 4
 end
