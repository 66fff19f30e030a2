 list p=EB1822
x addfsr FSR1,0x3F
 moviw ++FSR1
 movwi 2[INDF1]
 movi_off 1,1,2
 bra x
 movlp 5
 lslf 0x20,w
 end
