// The traditional build's short long and long compares as one table, a row
// per case. A row T of a value pair holds in r<i> bit 0-6 for < > <= >= ==
// != and the truth test of the left operand; a row P of two operand kinds
// bits 0, 1 and 4 for < > ==; a row K against a constant K bit 0-5 for x<K,
// K<x, x>K, K>x, x==K, x<=K, K!=x; a row Z bit 0 for if (x), bit 1 for
// if (!x). Operands in access RAM (near), banked RAM, through a RAM
// pointer (FSR0), in program memory (rom, TBLPTR) and in the math library's
// registers (a called function's result), and constants, signed and
// unsigned, at the pairs where the sign test decides, where the byte
// subtraction does, equal values and values differing only in byte 0 or only
// in the top byte; against 0 the sign tests (x < 0, 0 > x). Then short long
// ?: values into every kind of destination, with every kind of condition.

// expect r0=0x5c r1=0x65 r2=0x6a r3=0x65 r4=0x2a r5=0x6a r6=0x65 r7=0x6a r8=0x65 r9=0x6a
// expect r10=0x01 r11=0x02 r12=0x02 r13=0x01 r14=0x01 r15=0x02 r16=0x02 r17=0x01 r18=0x01 r19=0x02
// expect r20=0x02 r21=0x01 r22=0x01 r23=0x02 r24=0x02 r25=0x01 r26=0x01 r27=0x02 r28=0x02 r29=0x01
// expect r30=0x01 r31=0x02 r32=0x02 r33=0x01 r34=0x01 r35=0x02 r36=0x02 r37=0x01 r38=0x01 r39=0x02
// expect r40=0x69 r41=0x69 r42=0x46 r43=0x46 r44=0x69 r45=0x69 r46=0x46 r47=0x46 r48=0x46 r49=0x46
// expect r50=0x69 r51=0x69 r52=0x30 r53=0x30 r54=0x69 r55=0x69 r56=0x5c r57=0x6a r58=0x65 r59=0x6a
// expect r60=0x25 r61=0x65 r62=0x65 r63=0x65 r64=0x6a r65=0x6a r66=0x02 r67=0x01 r68=0x02 r69=0x01
// expect r70=0x02 r71=0x01 r72=0x02 r73=0x01 r74=0x02 r75=0x01 r76=0x02 r77=0x01 r78=0x02 r79=0x01
// expect r80=0x02 r81=0x01 r82=0x02 r83=0x01 r84=0x02 r85=0x01 r86=0x02 r87=0x01 r88=0x02 r89=0x01
// expect r90=0x02 r91=0x01 r92=0x02 r93=0x01 r94=0x02 r95=0x01 r96=0x46 r97=0x46 r98=0x69 r99=0x69
// expect r100=0x46 r101=0x46 r102=0x69 r103=0x69 r104=0x46 r105=0x46 r106=0x46 r107=0x46 r108=0x30 r109=0x30
// expect r110=0x69 r111=0x69 r112=0x5c r113=0x65 r114=0x6a r115=0x65 r116=0x2a r117=0x6a r118=0x65 r119=0x6a
// expect r120=0x65 r121=0x6a r122=0x01 r123=0x02 r124=0x02 r125=0x01 r126=0x01 r127=0x02 r128=0x02 r129=0x01
// expect r130=0x01 r131=0x02 r132=0x02 r133=0x01 r134=0x01 r135=0x02 r136=0x02 r137=0x01 r138=0x01 r139=0x02
// expect r140=0x02 r141=0x01 r142=0x01 r143=0x02 r144=0x02 r145=0x01 r146=0x01 r147=0x02 r148=0x02 r149=0x01
// expect r150=0x01 r151=0x02 r152=0x69 r153=0x69 r154=0x46 r155=0x46 r156=0x69 r157=0x69 r158=0x46 r159=0x46
// expect r160=0x46 r161=0x46 r162=0x69 r163=0x69 r164=0x30 r165=0x30 r166=0x69 r167=0x69 r168=0x5c r169=0x6a
// expect r170=0x65 r171=0x6a r172=0x25 r173=0x65 r174=0x65 r175=0x65 r176=0x6a r177=0x6a r178=0x02 r179=0x01
// expect r180=0x02 r181=0x01 r182=0x02 r183=0x01 r184=0x02 r185=0x01 r186=0x02 r187=0x01 r188=0x02 r189=0x01
// expect r190=0x02 r191=0x01 r192=0x02 r193=0x01 r194=0x02 r195=0x01 r196=0x02 r197=0x01 r198=0x02 r199=0x01
// expect r200=0x02 r201=0x01 r202=0x02 r203=0x01 r204=0x02 r205=0x01 r206=0x02 r207=0x01 r208=0x46 r209=0x46
// expect r210=0x69 r211=0x69 r212=0x46 r213=0x46 r214=0x69 r215=0x69 r216=0x46 r217=0x46 r218=0x46 r219=0x46
// expect r220=0x30 r221=0x30 r222=0x69 r223=0x69 r224=0x02 r225=0x01 r226=0x02 r227=0x01 r228=0x02 r229=0x01
// expect r230=0x02 r231=0x01 r232=0x02 r233=0x01 r234=0x02 r235=0x01 r236=0x02 r237=0x01 r238=0x02 r239=0x01
// expect r240=0x02 r241=0x01 r242=0x02 r243=0x01 r244=0x02 r245=0x01 r246=0x02 r247=0x01 r248=0x02 r249=0x01
// expect r250=0x02 r251=0x01 r252=0x02 r253=0x01 r254=0x02 r255=0x01 r256=0x02 r257=0x01 r258=0x02 r259=0x01
// expect r260=0x02 r261=0x01 r262=0x02 r263=0x01 z0:3=0xfffffb z1:3=0x3 z2:3=0x40506 z3:3=0x10203 z4:3=0x7fffff z5:3=0xfffffc
// expect z6:3=0x3 z7:3=0xffffff z8:3=0x3 z9:3=0xfffffb z10:3=0x2 z11:3=0x800000 z12:3=0x8 z13:3=0x1 z14:3=0x4 z15:3=0x5
// expect z16:3=0xfffffc z17:3=0x2 t0=0x22 t1=0x44
#pragma udata access fast
near short long nx_s24, ny_s24;
near unsigned short long nx_u24, ny_u24;
near long nx_s32, ny_s32;
near unsigned long nx_u32, ny_u32;
near short long nd_s24;
#pragma udata
short long bx_s24, by_s24, vx_s24, vy_s24, m_s24;
short long *px_s24 = &vx_s24, *py_s24 = &vy_s24;
rom short long k_s24[] = {((short long)0x123400), ((short long)0x1233FF), ((short long)0x5), ((short long)(-0x1)), ((short long)0x0), ((short long)0x7FFFFF), ((short long)0x123456), ((short long)0x1)};
short long ret_s24(void) { return m_s24; }
unsigned short long bx_u24, by_u24, vx_u24, vy_u24, m_u24;
unsigned short long *px_u24 = &vx_u24, *py_u24 = &vy_u24;
rom unsigned short long k_u24[] = {((unsigned short long)0x123400), ((unsigned short long)0x1233FF), ((unsigned short long)0x5), ((unsigned short long)0xFFFFFF), ((unsigned short long)0x0), ((unsigned short long)0x7FFFFF), ((unsigned short long)0x123456), ((unsigned short long)0x1)};
unsigned short long ret_u24(void) { return m_u24; }
long bx_s32, by_s32, vx_s32, vy_s32, m_s32;
long *px_s32 = &vx_s32, *py_s32 = &vy_s32;
rom long k_s32[] = {0x12340000L, 0x1233FFFFL, 0x5L, (-0x1L), 0x0L, 0x7FFFFFFFL, 0x12345678L, 0x1L};
long ret_s32(void) { return m_s32; }
unsigned long bx_u32, by_u32, vx_u32, vy_u32, m_u32;
unsigned long *px_u32 = &vx_u32, *py_u32 = &vy_u32;
rom unsigned long k_u32[] = {0x12340000UL, 0x1233FFFFUL, 0x5UL, 0xFFFFFFFFUL, 0x0UL, 0x7FFFFFFFUL, 0x12345678UL, 0x1UL};
unsigned long ret_u32(void) { return m_u32; }
far rom unsigned char table[] = {0x11, 0x22, 0x33, 0x44};
far rom unsigned char *tpa = table + 1, *tpb = table + 3;
#pragma udata rows0
unsigned char r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19;
unsigned char r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39;
unsigned char r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59;
unsigned char r60, r61, r62, r63, r64, r65, r66, r67, r68, r69, r70, r71, r72, r73, r74, r75, r76, r77, r78, r79;
unsigned char r80, r81, r82, r83, r84, r85, r86, r87, r88, r89, r90, r91, r92, r93, r94, r95, r96, r97, r98, r99;
unsigned char r100, r101, r102, r103, r104, r105, r106, r107, r108, r109, r110, r111, r112, r113, r114, r115, r116, r117, r118, r119;
unsigned char r120, r121, r122, r123, r124, r125, r126, r127, r128, r129, r130, r131, r132, r133, r134, r135, r136, r137, r138, r139;
unsigned char r140, r141, r142, r143, r144, r145, r146, r147, r148, r149, r150, r151, r152, r153, r154, r155, r156, r157, r158, r159;
unsigned char r160, r161, r162, r163, r164, r165, r166, r167, r168, r169, r170, r171, r172, r173, r174, r175, r176, r177, r178, r179;
unsigned char r180, r181, r182, r183, r184, r185, r186, r187, r188, r189, r190, r191, r192, r193, r194, r195, r196, r197, r198, r199;
#pragma udata rows1
unsigned char r200, r201, r202, r203, r204, r205, r206, r207, r208, r209, r210, r211, r212, r213, r214, r215, r216, r217, r218, r219;
unsigned char r220, r221, r222, r223, r224, r225, r226, r227, r228, r229, r230, r231, r232, r233, r234, r235, r236, r237, r238, r239;
unsigned char r240, r241, r242, r243, r244, r245, r246, r247, r248, r249, r250, r251, r252, r253, r254, r255, r256, r257, r258, r259;
unsigned char r260, r261, r262, r263;
#pragma udata rows2
short long z0, z1, z2, z3, z4, z5, z6, z7, z8, z9, z10, z11, z12, z13, z14, z15, z16, z17;
unsigned char t0, t1;
#pragma udata

#define T(r, a, b) r = 0; if (a < b) r = r + 1; if (a > b) r = r + 2; if (a <= b) r = r + 4; \
  if (a >= b) r = r + 8; if (a == b) r = r + 16; if (a != b) r = r + 32; if (a) r = r + 64;
#define P(r, a, b) r = 0; if (a < b) r = r + 1; if (a > b) r = r + 2; if (a == b) r = r + 16;
#define K(r, x, k) r = 0; if (x < k) r = r + 1; if (k < x) r = r + 2; if (x > k) r = r + 4; \
  if (k > x) r = r + 8; if (x == k) r = r + 16; if (x <= k) r = r + 32; if (k != x) r = r + 64;
#define Z(r, x) r = 0; if (x) r = r + 1; if (!x) r = r + 2;

void compare24(void)
{
  /* short long: the value pairs. */
  bx_s24 = ((short long)0x123456); ny_s24 = ((short long)0x123456); T(r0, bx_s24, ny_s24)
  bx_s24 = ((short long)(-0x800000)); ny_s24 = ((short long)0x7FFFFF); T(r1, bx_s24, ny_s24)
  bx_s24 = ((short long)0x7FFFFF); ny_s24 = ((short long)(-0x800000)); T(r2, bx_s24, ny_s24)
  bx_s24 = ((short long)(-0x1)); ny_s24 = ((short long)0x5); T(r3, bx_s24, ny_s24)
  bx_s24 = ((short long)0x0); ny_s24 = ((short long)(-0x1)); T(r4, bx_s24, ny_s24)
  bx_s24 = ((short long)0x5); ny_s24 = ((short long)(-0x1)); T(r5, bx_s24, ny_s24)
  bx_s24 = ((short long)0x123456); ny_s24 = ((short long)0x123457); T(r6, bx_s24, ny_s24)
  bx_s24 = ((short long)0x123456); ny_s24 = ((short long)(-0x4DCBAA)); T(r7, bx_s24, ny_s24)
  bx_s24 = ((short long)(-0x4DCBAA)); ny_s24 = ((short long)0x123456); T(r8, bx_s24, ny_s24)
  bx_s24 = ((short long)0x10000); ny_s24 = ((short long)0xFFFF); T(r9, bx_s24, ny_s24)
  /* short long: the operand kinds. */
  nx_s24 = ((short long)(-0x1)); ny_s24 = ((short long)0x5); P(r10, nx_s24, ny_s24)
  nx_s24 = ((short long)0x5); ny_s24 = ((short long)(-0x1)); P(r11, nx_s24, ny_s24)
  bx_s24 = ((short long)0x123400); by_s24 = ((short long)0x1233FF); P(r12, bx_s24, by_s24)
  bx_s24 = ((short long)0x1233FF); by_s24 = ((short long)0x123400); P(r13, bx_s24, by_s24)
  nx_s24 = ((short long)(-0x1)); by_s24 = ((short long)0x5); P(r14, nx_s24, by_s24)
  nx_s24 = ((short long)0x5); by_s24 = ((short long)(-0x1)); P(r15, nx_s24, by_s24)
  vx_s24 = ((short long)0x123400); ny_s24 = ((short long)0x1233FF); P(r16, (*px_s24), ny_s24)
  vx_s24 = ((short long)0x1233FF); ny_s24 = ((short long)0x123400); P(r17, (*px_s24), ny_s24)
  nx_s24 = ((short long)(-0x1)); vy_s24 = ((short long)0x5); P(r18, nx_s24, (*py_s24))
  nx_s24 = ((short long)0x5); vy_s24 = ((short long)(-0x1)); P(r19, nx_s24, (*py_s24))
  vx_s24 = ((short long)0x123400); by_s24 = ((short long)0x1233FF); P(r20, (*px_s24), by_s24)
  vx_s24 = ((short long)0x1233FF); by_s24 = ((short long)0x123400); P(r21, (*px_s24), by_s24)
  bx_s24 = ((short long)(-0x1)); vy_s24 = ((short long)0x5); P(r22, bx_s24, (*py_s24))
  bx_s24 = ((short long)0x5); vy_s24 = ((short long)(-0x1)); P(r23, bx_s24, (*py_s24))
  ny_s24 = ((short long)0x1233FF); P(r24, k_s24[0], ny_s24)
  ny_s24 = ((short long)0x123400); P(r25, k_s24[1], ny_s24)
  nx_s24 = ((short long)(-0x1)); P(r26, nx_s24, k_s24[2])
  nx_s24 = ((short long)0x5); P(r27, nx_s24, k_s24[3])
  by_s24 = ((short long)0x1233FF); P(r28, k_s24[0], by_s24)
  by_s24 = ((short long)0x123400); P(r29, k_s24[1], by_s24)
  bx_s24 = ((short long)(-0x1)); P(r30, bx_s24, k_s24[2])
  bx_s24 = ((short long)0x5); P(r31, bx_s24, k_s24[3])
  m_s24 = ((short long)0x123400); ny_s24 = ((short long)0x1233FF); P(r32, ret_s24(), ny_s24)
  m_s24 = ((short long)0x1233FF); ny_s24 = ((short long)0x123400); P(r33, ret_s24(), ny_s24)
  nx_s24 = ((short long)(-0x1)); m_s24 = ((short long)0x5); P(r34, nx_s24, ret_s24())
  nx_s24 = ((short long)0x5); m_s24 = ((short long)(-0x1)); P(r35, nx_s24, ret_s24())
  m_s24 = ((short long)0x123400); by_s24 = ((short long)0x1233FF); P(r36, ret_s24(), by_s24)
  m_s24 = ((short long)0x1233FF); by_s24 = ((short long)0x123400); P(r37, ret_s24(), by_s24)
  bx_s24 = ((short long)(-0x1)); m_s24 = ((short long)0x5); P(r38, bx_s24, ret_s24())
  bx_s24 = ((short long)0x5); m_s24 = ((short long)(-0x1)); P(r39, bx_s24, ret_s24())
  /* short long: against constants on either side. */
  nx_s24 = ((short long)(-0x1)); K(r40, nx_s24, ((short long)0x5))
  vx_s24 = ((short long)(-0x1)); K(r41, (*px_s24), ((short long)0x5))
  bx_s24 = ((short long)0x0); K(r42, bx_s24, ((short long)(-0x1)))
   K(r43, k_s24[4], ((short long)(-0x1)))
  vx_s24 = ((short long)(-0x800000)); K(r44, (*px_s24), ((short long)0x7FFFFF))
  m_s24 = ((short long)(-0x800000)); K(r45, ret_s24(), ((short long)0x7FFFFF))
   K(r46, k_s24[5], ((short long)(-0x800000)))
  nx_s24 = ((short long)0x7FFFFF); K(r47, nx_s24, ((short long)(-0x800000)))
  m_s24 = ((short long)0x7); K(r48, ret_s24(), ((short long)0x0))
  bx_s24 = ((short long)0x7); K(r49, bx_s24, ((short long)0x0))
  nx_s24 = ((short long)(-0x2)); K(r50, nx_s24, ((short long)0x0))
  vx_s24 = ((short long)(-0x2)); K(r51, (*px_s24), ((short long)0x0))
  bx_s24 = ((short long)0x123456); K(r52, bx_s24, ((short long)0x123456))
   K(r53, k_s24[6], ((short long)0x123456))
  vx_s24 = ((short long)0x123456); K(r54, (*px_s24), ((short long)0x123457))
  m_s24 = ((short long)0x123456); K(r55, ret_s24(), ((short long)0x123457))
  /* unsigned short long: the value pairs. */
  bx_u24 = ((unsigned short long)0x123456); ny_u24 = ((unsigned short long)0x123456); T(r56, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x800000); ny_u24 = ((unsigned short long)0x7FFFFF); T(r57, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x7FFFFF); ny_u24 = ((unsigned short long)0x800000); T(r58, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0xFFFFFF); ny_u24 = ((unsigned short long)0x5); T(r59, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x0); ny_u24 = ((unsigned short long)0xFFFFFF); T(r60, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x5); ny_u24 = ((unsigned short long)0xFFFFFF); T(r61, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x123456); ny_u24 = ((unsigned short long)0x123457); T(r62, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x123456); ny_u24 = ((unsigned short long)0xB23456); T(r63, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0xB23456); ny_u24 = ((unsigned short long)0x123456); T(r64, bx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x10000); ny_u24 = ((unsigned short long)0xFFFF); T(r65, bx_u24, ny_u24)
  /* unsigned short long: the operand kinds. */
  nx_u24 = ((unsigned short long)0xFFFFFF); ny_u24 = ((unsigned short long)0x5); P(r66, nx_u24, ny_u24)
  nx_u24 = ((unsigned short long)0x5); ny_u24 = ((unsigned short long)0xFFFFFF); P(r67, nx_u24, ny_u24)
  bx_u24 = ((unsigned short long)0x123400); by_u24 = ((unsigned short long)0x1233FF); P(r68, bx_u24, by_u24)
  bx_u24 = ((unsigned short long)0x1233FF); by_u24 = ((unsigned short long)0x123400); P(r69, bx_u24, by_u24)
  nx_u24 = ((unsigned short long)0xFFFFFF); by_u24 = ((unsigned short long)0x5); P(r70, nx_u24, by_u24)
  nx_u24 = ((unsigned short long)0x5); by_u24 = ((unsigned short long)0xFFFFFF); P(r71, nx_u24, by_u24)
  vx_u24 = ((unsigned short long)0x123400); ny_u24 = ((unsigned short long)0x1233FF); P(r72, (*px_u24), ny_u24)
  vx_u24 = ((unsigned short long)0x1233FF); ny_u24 = ((unsigned short long)0x123400); P(r73, (*px_u24), ny_u24)
  nx_u24 = ((unsigned short long)0xFFFFFF); vy_u24 = ((unsigned short long)0x5); P(r74, nx_u24, (*py_u24))
  nx_u24 = ((unsigned short long)0x5); vy_u24 = ((unsigned short long)0xFFFFFF); P(r75, nx_u24, (*py_u24))
  vx_u24 = ((unsigned short long)0x123400); by_u24 = ((unsigned short long)0x1233FF); P(r76, (*px_u24), by_u24)
  vx_u24 = ((unsigned short long)0x1233FF); by_u24 = ((unsigned short long)0x123400); P(r77, (*px_u24), by_u24)
  bx_u24 = ((unsigned short long)0xFFFFFF); vy_u24 = ((unsigned short long)0x5); P(r78, bx_u24, (*py_u24))
  bx_u24 = ((unsigned short long)0x5); vy_u24 = ((unsigned short long)0xFFFFFF); P(r79, bx_u24, (*py_u24))
  ny_u24 = ((unsigned short long)0x1233FF); P(r80, k_u24[0], ny_u24)
  ny_u24 = ((unsigned short long)0x123400); P(r81, k_u24[1], ny_u24)
  nx_u24 = ((unsigned short long)0xFFFFFF); P(r82, nx_u24, k_u24[2])
  nx_u24 = ((unsigned short long)0x5); P(r83, nx_u24, k_u24[3])
  by_u24 = ((unsigned short long)0x1233FF); P(r84, k_u24[0], by_u24)
  by_u24 = ((unsigned short long)0x123400); P(r85, k_u24[1], by_u24)
  bx_u24 = ((unsigned short long)0xFFFFFF); P(r86, bx_u24, k_u24[2])
  bx_u24 = ((unsigned short long)0x5); P(r87, bx_u24, k_u24[3])
  m_u24 = ((unsigned short long)0x123400); ny_u24 = ((unsigned short long)0x1233FF); P(r88, ret_u24(), ny_u24)
  m_u24 = ((unsigned short long)0x1233FF); ny_u24 = ((unsigned short long)0x123400); P(r89, ret_u24(), ny_u24)
  nx_u24 = ((unsigned short long)0xFFFFFF); m_u24 = ((unsigned short long)0x5); P(r90, nx_u24, ret_u24())
  nx_u24 = ((unsigned short long)0x5); m_u24 = ((unsigned short long)0xFFFFFF); P(r91, nx_u24, ret_u24())
  m_u24 = ((unsigned short long)0x123400); by_u24 = ((unsigned short long)0x1233FF); P(r92, ret_u24(), by_u24)
  m_u24 = ((unsigned short long)0x1233FF); by_u24 = ((unsigned short long)0x123400); P(r93, ret_u24(), by_u24)
  bx_u24 = ((unsigned short long)0xFFFFFF); m_u24 = ((unsigned short long)0x5); P(r94, bx_u24, ret_u24())
  bx_u24 = ((unsigned short long)0x5); m_u24 = ((unsigned short long)0xFFFFFF); P(r95, bx_u24, ret_u24())
  /* unsigned short long: against constants on either side. */
  nx_u24 = ((unsigned short long)0xFFFFFF); K(r96, nx_u24, ((unsigned short long)0x5))
  vx_u24 = ((unsigned short long)0xFFFFFF); K(r97, (*px_u24), ((unsigned short long)0x5))
  bx_u24 = ((unsigned short long)0x0); K(r98, bx_u24, ((unsigned short long)0xFFFFFF))
   K(r99, k_u24[4], ((unsigned short long)0xFFFFFF))
  vx_u24 = ((unsigned short long)0x800000); K(r100, (*px_u24), ((unsigned short long)0x7FFFFF))
  m_u24 = ((unsigned short long)0x800000); K(r101, ret_u24(), ((unsigned short long)0x7FFFFF))
   K(r102, k_u24[5], ((unsigned short long)0x800000))
  nx_u24 = ((unsigned short long)0x7FFFFF); K(r103, nx_u24, ((unsigned short long)0x800000))
  m_u24 = ((unsigned short long)0x7); K(r104, ret_u24(), ((unsigned short long)0x0))
  bx_u24 = ((unsigned short long)0x7); K(r105, bx_u24, ((unsigned short long)0x0))
  nx_u24 = ((unsigned short long)0xFFFFFE); K(r106, nx_u24, ((unsigned short long)0x0))
  vx_u24 = ((unsigned short long)0xFFFFFE); K(r107, (*px_u24), ((unsigned short long)0x0))
  bx_u24 = ((unsigned short long)0x123456); K(r108, bx_u24, ((unsigned short long)0x123456))
   K(r109, k_u24[6], ((unsigned short long)0x123456))
  vx_u24 = ((unsigned short long)0x123456); K(r110, (*px_u24), ((unsigned short long)0x123457))
  m_u24 = ((unsigned short long)0x123456); K(r111, ret_u24(), ((unsigned short long)0x123457))
  /* short long: truth tests. */
  nx_s24 = ((short long)0x0); Z(r224, nx_s24)
  nx_s24 = ((short long)(-0x800000)); Z(r225, nx_s24)
  bx_s24 = ((short long)0x0); Z(r226, bx_s24)
  bx_s24 = ((short long)0x1); Z(r227, bx_s24)
  vx_s24 = ((short long)0x0); Z(r228, (*px_s24))
  vx_s24 = ((short long)(-0x800000)); Z(r229, (*px_s24))
   Z(r230, k_s24[4])
   Z(r231, k_s24[7])
  m_s24 = ((short long)0x0); Z(r232, ret_s24())
  m_s24 = ((short long)(-0x800000)); Z(r233, ret_s24())
  /* unsigned short long: truth tests. */
  nx_u24 = ((unsigned short long)0x0); Z(r234, nx_u24)
  nx_u24 = ((unsigned short long)0x800000); Z(r235, nx_u24)
  bx_u24 = ((unsigned short long)0x0); Z(r236, bx_u24)
  bx_u24 = ((unsigned short long)0x1); Z(r237, bx_u24)
  vx_u24 = ((unsigned short long)0x0); Z(r238, (*px_u24))
  vx_u24 = ((unsigned short long)0x800000); Z(r239, (*px_u24))
   Z(r240, k_u24[4])
   Z(r241, k_u24[7])
  m_u24 = ((unsigned short long)0x0); Z(r242, ret_u24())
  m_u24 = ((unsigned short long)0x800000); Z(r243, ret_u24())
}

void compare32(void)
{
  /* long: the value pairs. */
  bx_s32 = 0x12345678L; ny_s32 = 0x12345678L; T(r112, bx_s32, ny_s32)
  bx_s32 = (-0x7FFFFFFFL - 1); ny_s32 = 0x7FFFFFFFL; T(r113, bx_s32, ny_s32)
  bx_s32 = 0x7FFFFFFFL; ny_s32 = (-0x7FFFFFFFL - 1); T(r114, bx_s32, ny_s32)
  bx_s32 = (-0x1L); ny_s32 = 0x5L; T(r115, bx_s32, ny_s32)
  bx_s32 = 0x0L; ny_s32 = (-0x1L); T(r116, bx_s32, ny_s32)
  bx_s32 = 0x5L; ny_s32 = (-0x1L); T(r117, bx_s32, ny_s32)
  bx_s32 = 0x12345678L; ny_s32 = 0x12345679L; T(r118, bx_s32, ny_s32)
  bx_s32 = 0x12345678L; ny_s32 = (-0x4DCBA988L); T(r119, bx_s32, ny_s32)
  bx_s32 = (-0x4DCBA988L); ny_s32 = 0x12345678L; T(r120, bx_s32, ny_s32)
  bx_s32 = 0x1000000L; ny_s32 = 0xFFFFFFL; T(r121, bx_s32, ny_s32)
  /* long: the operand kinds. */
  nx_s32 = (-0x1L); ny_s32 = 0x5L; P(r122, nx_s32, ny_s32)
  nx_s32 = 0x5L; ny_s32 = (-0x1L); P(r123, nx_s32, ny_s32)
  bx_s32 = 0x12340000L; by_s32 = 0x1233FFFFL; P(r124, bx_s32, by_s32)
  bx_s32 = 0x1233FFFFL; by_s32 = 0x12340000L; P(r125, bx_s32, by_s32)
  nx_s32 = (-0x1L); by_s32 = 0x5L; P(r126, nx_s32, by_s32)
  nx_s32 = 0x5L; by_s32 = (-0x1L); P(r127, nx_s32, by_s32)
  vx_s32 = 0x12340000L; ny_s32 = 0x1233FFFFL; P(r128, (*px_s32), ny_s32)
  vx_s32 = 0x1233FFFFL; ny_s32 = 0x12340000L; P(r129, (*px_s32), ny_s32)
  nx_s32 = (-0x1L); vy_s32 = 0x5L; P(r130, nx_s32, (*py_s32))
  nx_s32 = 0x5L; vy_s32 = (-0x1L); P(r131, nx_s32, (*py_s32))
  vx_s32 = 0x12340000L; by_s32 = 0x1233FFFFL; P(r132, (*px_s32), by_s32)
  vx_s32 = 0x1233FFFFL; by_s32 = 0x12340000L; P(r133, (*px_s32), by_s32)
  bx_s32 = (-0x1L); vy_s32 = 0x5L; P(r134, bx_s32, (*py_s32))
  bx_s32 = 0x5L; vy_s32 = (-0x1L); P(r135, bx_s32, (*py_s32))
  ny_s32 = 0x1233FFFFL; P(r136, k_s32[0], ny_s32)
  ny_s32 = 0x12340000L; P(r137, k_s32[1], ny_s32)
  nx_s32 = (-0x1L); P(r138, nx_s32, k_s32[2])
  nx_s32 = 0x5L; P(r139, nx_s32, k_s32[3])
  by_s32 = 0x1233FFFFL; P(r140, k_s32[0], by_s32)
  by_s32 = 0x12340000L; P(r141, k_s32[1], by_s32)
  bx_s32 = (-0x1L); P(r142, bx_s32, k_s32[2])
  bx_s32 = 0x5L; P(r143, bx_s32, k_s32[3])
  m_s32 = 0x12340000L; ny_s32 = 0x1233FFFFL; P(r144, ret_s32(), ny_s32)
  m_s32 = 0x1233FFFFL; ny_s32 = 0x12340000L; P(r145, ret_s32(), ny_s32)
  nx_s32 = (-0x1L); m_s32 = 0x5L; P(r146, nx_s32, ret_s32())
  nx_s32 = 0x5L; m_s32 = (-0x1L); P(r147, nx_s32, ret_s32())
  m_s32 = 0x12340000L; by_s32 = 0x1233FFFFL; P(r148, ret_s32(), by_s32)
  m_s32 = 0x1233FFFFL; by_s32 = 0x12340000L; P(r149, ret_s32(), by_s32)
  bx_s32 = (-0x1L); m_s32 = 0x5L; P(r150, bx_s32, ret_s32())
  bx_s32 = 0x5L; m_s32 = (-0x1L); P(r151, bx_s32, ret_s32())
  /* long: against constants on either side. */
  nx_s32 = (-0x1L); K(r152, nx_s32, 0x5L)
  vx_s32 = (-0x1L); K(r153, (*px_s32), 0x5L)
  bx_s32 = 0x0L; K(r154, bx_s32, (-0x1L))
   K(r155, k_s32[4], (-0x1L))
  vx_s32 = (-0x7FFFFFFFL - 1); K(r156, (*px_s32), 0x7FFFFFFFL)
  m_s32 = (-0x7FFFFFFFL - 1); K(r157, ret_s32(), 0x7FFFFFFFL)
   K(r158, k_s32[5], (-0x7FFFFFFFL - 1))
  nx_s32 = 0x7FFFFFFFL; K(r159, nx_s32, (-0x7FFFFFFFL - 1))
  m_s32 = 0x7L; K(r160, ret_s32(), 0x0L)
  bx_s32 = 0x7L; K(r161, bx_s32, 0x0L)
  nx_s32 = (-0x2L); K(r162, nx_s32, 0x0L)
  vx_s32 = (-0x2L); K(r163, (*px_s32), 0x0L)
  bx_s32 = 0x12345678L; K(r164, bx_s32, 0x12345678L)
   K(r165, k_s32[6], 0x12345678L)
  vx_s32 = 0x12345678L; K(r166, (*px_s32), 0x12345679L)
  m_s32 = 0x12345678L; K(r167, ret_s32(), 0x12345679L)
  /* unsigned long: the value pairs. */
  bx_u32 = 0x12345678UL; ny_u32 = 0x12345678UL; T(r168, bx_u32, ny_u32)
  bx_u32 = 0x80000000UL; ny_u32 = 0x7FFFFFFFUL; T(r169, bx_u32, ny_u32)
  bx_u32 = 0x7FFFFFFFUL; ny_u32 = 0x80000000UL; T(r170, bx_u32, ny_u32)
  bx_u32 = 0xFFFFFFFFUL; ny_u32 = 0x5UL; T(r171, bx_u32, ny_u32)
  bx_u32 = 0x0UL; ny_u32 = 0xFFFFFFFFUL; T(r172, bx_u32, ny_u32)
  bx_u32 = 0x5UL; ny_u32 = 0xFFFFFFFFUL; T(r173, bx_u32, ny_u32)
  bx_u32 = 0x12345678UL; ny_u32 = 0x12345679UL; T(r174, bx_u32, ny_u32)
  bx_u32 = 0x12345678UL; ny_u32 = 0xB2345678UL; T(r175, bx_u32, ny_u32)
  bx_u32 = 0xB2345678UL; ny_u32 = 0x12345678UL; T(r176, bx_u32, ny_u32)
  bx_u32 = 0x1000000UL; ny_u32 = 0xFFFFFFUL; T(r177, bx_u32, ny_u32)
  /* unsigned long: the operand kinds. */
  nx_u32 = 0xFFFFFFFFUL; ny_u32 = 0x5UL; P(r178, nx_u32, ny_u32)
  nx_u32 = 0x5UL; ny_u32 = 0xFFFFFFFFUL; P(r179, nx_u32, ny_u32)
  bx_u32 = 0x12340000UL; by_u32 = 0x1233FFFFUL; P(r180, bx_u32, by_u32)
  bx_u32 = 0x1233FFFFUL; by_u32 = 0x12340000UL; P(r181, bx_u32, by_u32)
  nx_u32 = 0xFFFFFFFFUL; by_u32 = 0x5UL; P(r182, nx_u32, by_u32)
  nx_u32 = 0x5UL; by_u32 = 0xFFFFFFFFUL; P(r183, nx_u32, by_u32)
  vx_u32 = 0x12340000UL; ny_u32 = 0x1233FFFFUL; P(r184, (*px_u32), ny_u32)
  vx_u32 = 0x1233FFFFUL; ny_u32 = 0x12340000UL; P(r185, (*px_u32), ny_u32)
  nx_u32 = 0xFFFFFFFFUL; vy_u32 = 0x5UL; P(r186, nx_u32, (*py_u32))
  nx_u32 = 0x5UL; vy_u32 = 0xFFFFFFFFUL; P(r187, nx_u32, (*py_u32))
  vx_u32 = 0x12340000UL; by_u32 = 0x1233FFFFUL; P(r188, (*px_u32), by_u32)
  vx_u32 = 0x1233FFFFUL; by_u32 = 0x12340000UL; P(r189, (*px_u32), by_u32)
  bx_u32 = 0xFFFFFFFFUL; vy_u32 = 0x5UL; P(r190, bx_u32, (*py_u32))
  bx_u32 = 0x5UL; vy_u32 = 0xFFFFFFFFUL; P(r191, bx_u32, (*py_u32))
  ny_u32 = 0x1233FFFFUL; P(r192, k_u32[0], ny_u32)
  ny_u32 = 0x12340000UL; P(r193, k_u32[1], ny_u32)
  nx_u32 = 0xFFFFFFFFUL; P(r194, nx_u32, k_u32[2])
  nx_u32 = 0x5UL; P(r195, nx_u32, k_u32[3])
  by_u32 = 0x1233FFFFUL; P(r196, k_u32[0], by_u32)
  by_u32 = 0x12340000UL; P(r197, k_u32[1], by_u32)
  bx_u32 = 0xFFFFFFFFUL; P(r198, bx_u32, k_u32[2])
  bx_u32 = 0x5UL; P(r199, bx_u32, k_u32[3])
  m_u32 = 0x12340000UL; ny_u32 = 0x1233FFFFUL; P(r200, ret_u32(), ny_u32)
  m_u32 = 0x1233FFFFUL; ny_u32 = 0x12340000UL; P(r201, ret_u32(), ny_u32)
  nx_u32 = 0xFFFFFFFFUL; m_u32 = 0x5UL; P(r202, nx_u32, ret_u32())
  nx_u32 = 0x5UL; m_u32 = 0xFFFFFFFFUL; P(r203, nx_u32, ret_u32())
  m_u32 = 0x12340000UL; by_u32 = 0x1233FFFFUL; P(r204, ret_u32(), by_u32)
  m_u32 = 0x1233FFFFUL; by_u32 = 0x12340000UL; P(r205, ret_u32(), by_u32)
  bx_u32 = 0xFFFFFFFFUL; m_u32 = 0x5UL; P(r206, bx_u32, ret_u32())
  bx_u32 = 0x5UL; m_u32 = 0xFFFFFFFFUL; P(r207, bx_u32, ret_u32())
  /* unsigned long: against constants on either side. */
  nx_u32 = 0xFFFFFFFFUL; K(r208, nx_u32, 0x5UL)
  vx_u32 = 0xFFFFFFFFUL; K(r209, (*px_u32), 0x5UL)
  bx_u32 = 0x0UL; K(r210, bx_u32, 0xFFFFFFFFUL)
   K(r211, k_u32[4], 0xFFFFFFFFUL)
  vx_u32 = 0x80000000UL; K(r212, (*px_u32), 0x7FFFFFFFUL)
  m_u32 = 0x80000000UL; K(r213, ret_u32(), 0x7FFFFFFFUL)
   K(r214, k_u32[5], 0x80000000UL)
  nx_u32 = 0x7FFFFFFFUL; K(r215, nx_u32, 0x80000000UL)
  m_u32 = 0x7UL; K(r216, ret_u32(), 0x0UL)
  bx_u32 = 0x7UL; K(r217, bx_u32, 0x0UL)
  nx_u32 = 0xFFFFFFFEUL; K(r218, nx_u32, 0x0UL)
  vx_u32 = 0xFFFFFFFEUL; K(r219, (*px_u32), 0x0UL)
  bx_u32 = 0x12345678UL; K(r220, bx_u32, 0x12345678UL)
   K(r221, k_u32[6], 0x12345678UL)
  vx_u32 = 0x12345678UL; K(r222, (*px_u32), 0x12345679UL)
  m_u32 = 0x12345678UL; K(r223, ret_u32(), 0x12345679UL)
  /* long: truth tests. */
  nx_s32 = 0x0L; Z(r244, nx_s32)
  nx_s32 = (-0x7FFFFFFFL - 1); Z(r245, nx_s32)
  bx_s32 = 0x0L; Z(r246, bx_s32)
  bx_s32 = 0x1L; Z(r247, bx_s32)
  vx_s32 = 0x0L; Z(r248, (*px_s32))
  vx_s32 = (-0x7FFFFFFFL - 1); Z(r249, (*px_s32))
   Z(r250, k_s32[4])
   Z(r251, k_s32[7])
  m_s32 = 0x0L; Z(r252, ret_s32())
  m_s32 = (-0x7FFFFFFFL - 1); Z(r253, ret_s32())
  /* unsigned long: truth tests. */
  nx_u32 = 0x0UL; Z(r254, nx_u32)
  nx_u32 = 0x80000000UL; Z(r255, nx_u32)
  bx_u32 = 0x0UL; Z(r256, bx_u32)
  bx_u32 = 0x1UL; Z(r257, bx_u32)
  vx_u32 = 0x0UL; Z(r258, (*px_u32))
  vx_u32 = 0x80000000UL; Z(r259, (*px_u32))
   Z(r260, k_u32[4])
   Z(r261, k_u32[7])
  m_u32 = 0x0UL; Z(r262, ret_u32())
  m_u32 = 0x80000000UL; Z(r263, ret_u32())
}

void conditional24(void)
{
  bx_s24 = -5; by_s24 = 3; bx_u24 = 0xFFFFFB; by_u24 = 3;
  z0 = (bx_s24 < by_s24) ? bx_s24 : by_s24;
  z1 = (bx_u24 < by_u24) ? bx_u24 : by_u24;
  z2 = (bx_s24 >= by_s24) ? 0x10203 : 0x40506;
  z3 = (bx_u24 >= by_u24) ? 0x10203 : 0x40506;
  z4 = (bx_s24 == by_s24) ? bx_s24 : 0x7FFFFF;
  z5 = (bx_s24 != by_s24) ? bx_s24 + 1 : by_s24;
  z6 = bx_u24 ? by_u24 : bx_u24;
  z7 = (bx_s24 == -5) ? by_s24 - 4 : 0;
  nd_s24 = (bx_s24 > by_s24) ? bx_s24 : by_s24;
  z8 = nd_s24;
  nd_s24 = (bx_u24 > by_u24) ? bx_u24 : by_u24;
  z9 = nd_s24;
  nd_s24 = (bx_s24 != -5) ? (short long)1 : (short long)2;
  z10 = nd_s24;
  nd_s24 = (bx_s24 <= by_s24) ? 0x800000 : 0;
  z11 = nd_s24;
  nd_s24 = (bx_s24 >= by_s24) ? (short long)7 : (short long)8;
  z12 = nd_s24;
  nd_s24 = (bx_s24 < by_s24) ? (short long)1 : (short long)2;
  z13 = nd_s24;
  nd_s24 = (bx_s24 == by_s24) ? (short long)3 : (short long)4;
  z14 = nd_s24;
  nd_s24 = bx_s24 ? (short long)5 : (short long)6;
  z15 = nd_s24;
  z16 = ((bx_s24 < 0) ? bx_s24 : by_s24) + 1;
  z17 = ((bx_u24 < 7) ? bx_u24 : by_u24) - 1;
  t0 = *((bx_s24 < by_s24) ? tpa : tpb);
  t1 = *((bx_s24 > by_s24) ? tpa : tpb);
}

void main(void)
{
  compare24();
  compare32();
  conditional24();
}
