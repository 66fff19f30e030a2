 list p=DR746
x movfp 0x10,5
 movpf 5,0x10
 tablrd 1,1,0x20
 tlwt 0,0x21
 goto x
 movlr 3
 end
