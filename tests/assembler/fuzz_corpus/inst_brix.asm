 list p=BR508
x addwf 5,w
 clrf 0x25
 bcf 3,2
 call x
 lgoto 0x200
 skpz
 negf 6,1
 tris 6
 return
 end
