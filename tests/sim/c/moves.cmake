# Compiled C fixtures of assignments, addresses and width conversions, run
# in the simulator; every fixture's comments give the values it leaves.
vela_sim_c_test(moves_statics SOURCE c/moves_statics.c EXPECT
  nc0=0 nc1=0xFF nc2=5 nc3=5 fc0=0 fc1=0xFF fc2=5 fc3=5 fc4=0xFF
  ni0:2=0 ni1:2=0xFF ni2:2=5 ni3:2=0x1234 ni4:2=0x00FF ni5:2=0xFF00 ni6:2=0xFFFF ni7:2=0x12FF ni8:2=0x12FF
  fi0:2=0 fi1:2=0xFF fi2:2=5 fi3:2=0x1234 fi4:2=0xFF00 fi5:2=0xFFFF fi6:2=0x12FF fi7:2=0x1234 fi8:2=0x1234)
vela_sim_c_test(moves_locals SOURCE c/moves_locals.c EXPECT
  c0=0x5A c1=0 c2=0xFF c3=0x5A
  i0:2=0x1234 i1:2=0x00FF i2:2=0xFF00 i3:2=0xFFFF i4:2=0x12FF i5:2=0x12FF)
vela_sim_c_test(moves_pointers SOURCE c/moves_pointers.c EXPECT
  c=0x22 d=0x11 e=0x22 f=0x11 gj:2=0x2345 gk:2=0x2345)
vela_sim_c_test(moves_rom SOURCE c/moves_rom.c EXPECT
  d=0x37 e=0x49 f=0x49 g=0xFF h=0x37 k=0x49 i:2=0x5A6B j:2=0x5A6B)
# The frame of main starts at 0x0E00 in the simulator's link: la[5] is at
# FSR2 + 95 and the address past it at FSR2 + 96, not at FSR2 + 0.
vela_sim_c_test(moves_addresses SOURCE c/moves_addresses.c EXPECT
  x=0x42 a:4=0x33000000 got_local=0x44 got_last=0x55 got_elem=0x66
  r:2=0x0E5F q:2=0x0E60 p:2=0x0E04)
vela_sim_c_test(moves_init SOURCE c/moves_init.c EXPECT
  s0=0x61 s1=0x62 s2=0 t0=0 t1=0xFF t2=7)
vela_sim_c_test(moves_casts SOURCE c/moves_casts.c EXPECT
  i_sc:2=0xFFFE i_sp:2=0x007F i_uc:2=0x00FE u_sc:2=0xFFFE
  c_si=0x80 c_ui=0xCD s_uc=0xFE u_scv=0xFE sj:2=0x00FE)
