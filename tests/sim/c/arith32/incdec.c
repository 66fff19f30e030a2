// ++ and --, prefix and postfix, as statements and as values, on far
// program-memory pointers stepping 1, 3, 255, 256 and 257 bytes and on
// short long and long integers: in access RAM, banked RAM, through a RAM
// pointer and in program memory. Each walk starts where the carry or the
// borrow crosses bytes.
// expect r0:3=0x010000
// expect r1:3=0x010000
// expect r2:3=0x010001
// expect r3:3=0x010002
// expect r4:3=0x010002
// expect r5:3=0x010001
// expect r6:3=0x010000
// expect r7:3=0x00FFFF
// expect r8:3=0x00FFFE
// expect r9:3=0x00FFFF
// expect r10:3=0x010001
// expect r11:3=0x010001
// expect r12:3=0x010004
// expect r13:3=0x010007
// expect r14:3=0x010007
// expect r15:3=0x010004
// expect r16:3=0x010001
// expect r17:3=0x00FFFE
// expect r18:3=0x00FFFB
// expect r19:3=0x00FFFE
// expect r20:3=0x0100FD
// expect r21:3=0x0100FD
// expect r22:3=0x0101FC
// expect r23:3=0x0102FB
// expect r24:3=0x0102FB
// expect r25:3=0x0101FC
// expect r26:3=0x0100FD
// expect r27:3=0x00FFFE
// expect r28:3=0x00FEFF
// expect r29:3=0x00FFFE
// expect r30:3=0x0100FE
// expect r31:3=0x0100FE
// expect r32:3=0x0101FE
// expect r33:3=0x0102FE
// expect r34:3=0x0102FE
// expect r35:3=0x0101FE
// expect r36:3=0x0100FE
// expect r37:3=0x00FFFE
// expect r38:3=0x00FEFE
// expect r39:3=0x00FFFE
// expect r40:3=0x0100FF
// expect r41:3=0x0100FF
// expect r42:3=0x010200
// expect r43:3=0x010301
// expect r44:3=0x010301
// expect r45:3=0x010200
// expect r46:3=0x0100FF
// expect r47:3=0x00FFFE
// expect r48:3=0x00FEFD
// expect r49:3=0x00FFFE
// expect r50:3=0x010000
// expect r51:3=0x010000
// expect r52:3=0x010001
// expect r53:3=0x010002
// expect r54:3=0x010002
// expect r55:3=0x010001
// expect r56:3=0x010000
// expect r57:3=0x00FFFF
// expect r58:3=0x00FFFE
// expect r59:3=0x00FFFF
// expect r60:3=0x010001
// expect r61:3=0x010001
// expect r62:3=0x010004
// expect r63:3=0x010007
// expect r64:3=0x010007
// expect r65:3=0x010004
// expect r66:3=0x010001
// expect r67:3=0x00FFFE
// expect r68:3=0x00FFFB
// expect r69:3=0x00FFFE
// expect r70:3=0x0100FE
// expect r71:3=0x0100FE
// expect r72:3=0x0101FE
// expect r73:3=0x0102FE
// expect r74:3=0x0102FE
// expect r75:3=0x0101FE
// expect r76:3=0x0100FE
// expect r77:3=0x00FFFE
// expect r78:3=0x00FEFE
// expect r79:3=0x00FFFE
// expect r80:3=0x0100FF
// expect r81:3=0x0100FF
// expect r82:3=0x010200
// expect r83:3=0x010301
// expect r84:3=0x010301
// expect r85:3=0x010200
// expect r86:3=0x0100FF
// expect r87:3=0x00FFFE
// expect r88:3=0x00FEFD
// expect r89:3=0x00FFFE
// expect r90:3=0x010000
// expect r91:3=0x010000
// expect r92:3=0x010001
// expect r93:3=0x010002
// expect r94:3=0x010002
// expect r95:3=0x010001
// expect r96:3=0x010000
// expect r97:3=0x00FFFF
// expect r98:3=0x00FFFE
// expect r99:3=0x00FFFF
// expect r100:3=0x0100FD
// expect r101:3=0x0100FD
// expect r102:3=0x0101FC
// expect r103:3=0x0102FB
// expect r104:3=0x0102FB
// expect r105:3=0x0101FC
// expect r106:3=0x0100FD
// expect r107:3=0x00FFFE
// expect r108:3=0x00FEFF
// expect r109:3=0x00FFFE
// expect r110:3=0x0100FE
// expect r111:3=0x0100FE
// expect r112:3=0x0101FE
// expect r113:3=0x0102FE
// expect r114:3=0x0102FE
// expect r115:3=0x0101FE
// expect r116:3=0x0100FE
// expect r117:3=0x00FFFE
// expect r118:3=0x00FEFE
// expect r119:3=0x00FFFE
// expect r120:3=0x0100FF
// expect r121:3=0x0100FF
// expect r122:3=0x010200
// expect r123:3=0x010301
// expect r124:3=0x010301
// expect r125:3=0x010200
// expect r126:3=0x0100FF
// expect r127:3=0x00FFFE
// expect r128:3=0x00FEFD
// expect r129:3=0x00FFFE
// expect r130:3=0x010000
// expect r131:3=0x010000
// expect r132:3=0x010001
// expect r133:3=0x010002
// expect r134:3=0x010002
// expect r135:3=0x010001
// expect r136:3=0x010000
// expect r137:3=0x00FFFF
// expect r138:3=0x00FFFE
// expect r139:3=0x00FFFF
// expect r140:3=0x010001
// expect r141:3=0x010001
// expect r142:3=0x010004
// expect r143:3=0x010007
// expect r144:3=0x010007
// expect r145:3=0x010004
// expect r146:3=0x010001
// expect r147:3=0x00FFFE
// expect r148:3=0x00FFFB
// expect r149:3=0x00FFFE
// expect r150:3=0x0100FE
// expect r151:3=0x0100FE
// expect r152:3=0x0101FE
// expect r153:3=0x0102FE
// expect r154:3=0x0102FE
// expect r155:3=0x0101FE
// expect r156:3=0x0100FE
// expect r157:3=0x00FFFE
// expect r158:3=0x00FEFE
// expect r159:3=0x00FFFE
// expect r160:3=0x0100FF
// expect r161:3=0x0100FF
// expect r162:3=0x010200
// expect r163:3=0x010301
// expect r164:3=0x010301
// expect r165:3=0x010200
// expect r166:3=0x0100FF
// expect r167:3=0x00FFFE
// expect r168:3=0x00FEFD
// expect r169:3=0x00FFFE
// expect r170:3=0x000001
// expect r171:3=0x000001
// expect r172:3=0x000002
// expect r173:3=0x000003
// expect r174:3=0x000003
// expect r175:3=0x000002
// expect r176:3=0x000001
// expect r177:3=0x000000
// expect r178:3=0xFFFFFF
// expect r179:3=0x000000
// expect r180:4=0x00000000
// expect r181:4=0x00000000
// expect r182:4=0x00000001
// expect r183:4=0x00000002
// expect r184:4=0x00000002
// expect r185:4=0x00000001
// expect r186:4=0x00000000
// expect r187:4=0xFFFFFFFF
// expect r188:4=0xFFFFFFFE
// expect r189:4=0xFFFFFFFF
// expect r190:4=0x80000000
// expect r191:4=0x80000000
// expect r192:4=0x80000001
// expect r193:4=0x80000002
// expect r194:4=0x80000002
// expect r195:4=0x80000001
// expect r196:4=0x80000000
// expect r197:4=0x7FFFFFFF
// expect r198:4=0x7FFFFFFE
// expect r199:4=0x7FFFFFFF
// expect r200:3=0x000001
// expect r201:3=0x000001
// expect r202:3=0x000002
// expect r203:3=0x000003
// expect r204:3=0x000003
// expect r205:3=0x000002
// expect r206:3=0x000001
// expect r207:3=0x000000
// expect r208:3=0xFFFFFF
// expect r209:3=0x000000
// expect r210:4=0x00000000
// expect r211:4=0x00000000
// expect r212:4=0x00000001
// expect r213:4=0x00000002
// expect r214:4=0x00000002
// expect r215:4=0x00000001
// expect r216:4=0x00000000
// expect r217:4=0xFFFFFFFF
// expect r218:4=0xFFFFFFFE
// expect r219:4=0xFFFFFFFF
// expect r220:4=0x80000000
// expect r221:4=0x80000000
// expect r222:4=0x80000001
// expect r223:4=0x80000002
// expect r224:4=0x80000002
// expect r225:4=0x80000001
// expect r226:4=0x80000000
// expect r227:4=0x7FFFFFFF
// expect r228:4=0x7FFFFFFE
// expect r229:4=0x7FFFFFFF
// expect r230:3=0x000001
// expect r231:3=0x000001
// expect r232:3=0x000002
// expect r233:3=0x000003
// expect r234:3=0x000003
// expect r235:3=0x000002
// expect r236:3=0x000001
// expect r237:3=0x000000
// expect r238:3=0xFFFFFF
// expect r239:3=0x000000
// expect r240:4=0x00000000
// expect r241:4=0x00000000
// expect r242:4=0x00000001
// expect r243:4=0x00000002
// expect r244:4=0x00000002
// expect r245:4=0x00000001
// expect r246:4=0x00000000
// expect r247:4=0xFFFFFFFF
// expect r248:4=0xFFFFFFFE
// expect r249:4=0xFFFFFFFF
// expect r250:4=0x80000000
// expect r251:4=0x80000000
// expect r252:4=0x80000001
// expect r253:4=0x80000002
// expect r254:4=0x80000002
// expect r255:4=0x80000001
// expect r256:4=0x80000000
// expect r257:4=0x7FFFFFFF
// expect r258:4=0x7FFFFFFE
// expect r259:4=0x7FFFFFFF
// expect r260:3=0x000001
// expect r261:3=0x000001
// expect r262:3=0x000002
// expect r263:3=0x000003
// expect r264:3=0x000003
// expect r265:3=0x000002
// expect r266:3=0x000001
// expect r267:3=0x000000
// expect r268:3=0xFFFFFF
// expect r269:3=0x000000
// expect r270:4=0x00000000
// expect r271:4=0x00000000
// expect r272:4=0x00000001
// expect r273:4=0x00000002
// expect r274:4=0x00000002
// expect r275:4=0x00000001
// expect r276:4=0x00000000
// expect r277:4=0xFFFFFFFF
// expect r278:4=0xFFFFFFFE
// expect r279:4=0xFFFFFFFF
// expect r280:4=0x80000000
// expect r281:4=0x80000000
// expect r282:4=0x80000001
// expect r283:4=0x80000002
// expect r284:4=0x80000002
// expect r285:4=0x80000001
// expect r286:4=0x80000000
// expect r287:4=0x7FFFFFFF
// expect r288:4=0x7FFFFFFE
// expect r289:4=0x7FFFFFFF
typedef struct { unsigned char b[1]; } S1;
typedef far rom S1 *PS1;
typedef struct { unsigned char b[3]; } S3;
typedef far rom S3 *PS3;
typedef struct { unsigned char b[255]; } S255;
typedef far rom S255 *PS255;
typedef struct { unsigned char b[256]; } S256;
typedef far rom S256 *PS256;
typedef struct { unsigned char b[257]; } S257;
typedef far rom S257 *PS257;
#pragma udata access fast
near PS1 np1;
#pragma udata
#pragma udata access fast
near PS3 np3;
#pragma udata
#pragma udata access fast
near PS255 np255;
#pragma udata
#pragma udata access fast
near PS256 np256;
#pragma udata
#pragma udata access fast
near PS257 np257;
#pragma udata
far rom S1 *bp1;
far rom S3 *bp3;
far rom S256 *bp256;
far rom S257 *bp257;
far rom S1 *fp1_v;
far rom S1 **fp1 = &fp1_v;
far rom S255 *fp255_v;
far rom S255 **fp255 = &fp255_v;
far rom S256 *fp256_v;
far rom S256 **fp256 = &fp256_v;
far rom S257 *fp257_v;
far rom S257 **fp257 = &fp257_v;
rom far rom S1 *rp1;
rom far rom S3 *rp3;
rom far rom S256 *rp256;
rom far rom S257 *rp257;
#pragma udata access fast
near short long ni3;
#pragma udata
#pragma udata access fast
near long ni4;
#pragma udata
#pragma udata access fast
near unsigned long ni4u;
#pragma udata
short long bi3;
long bi4;
unsigned long bi4u;
short long fi3_v;
short long *fi3 = &fi3_v;
long fi4_v;
long *fi4 = &fi4_v;
unsigned long fi4u_v;
unsigned long *fi4u = &fi4u_v;
rom short long ri3;
rom long ri4;
rom unsigned long ri4u;
#pragma udata results0
unsigned long r180, r181, r182, r183, r184, r185, r186, r187, r188, r189, r190, r191, r192, r193, r194, r195, r196, r197, r198, r199, r210, r211, r212, r213, r214, r215, r216, r217, r218, r219, r220, r221, r222, r223, r224, r225, r226, r227, r228, r229, r240, r241, r242, r243, r244, r245, r246, r247, r248, r249;
#pragma udata results1
unsigned long r250, r251, r252, r253, r254, r255, r256, r257, r258, r259, r270, r271, r272, r273, r274, r275, r276, r277, r278, r279, r280, r281, r282, r283, r284, r285, r286, r287, r288, r289;
#pragma udata results2
unsigned short long r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, r16, r17, r18, r19, r20, r21, r22, r23, r24, r25, r26, r27, r28, r29, r30, r31, r32, r33, r34, r35, r36, r37, r38, r39, r40, r41, r42, r43, r44, r45, r46, r47, r48, r49, r50, r51, r52, r53, r54, r55, r56, r57, r58, r59, r60, r61, r62, r63, r64, r65, r66, r67, r68, r69;
#pragma udata results3
unsigned short long r70, r71, r72, r73, r74, r75, r76, r77, r78, r79, r80, r81, r82, r83, r84, r85, r86, r87, r88, r89, r90, r91, r92, r93, r94, r95, r96, r97, r98, r99, r100, r101, r102, r103, r104, r105, r106, r107, r108, r109, r110, r111, r112, r113, r114, r115, r116, r117, r118, r119, r120, r121, r122, r123, r124, r125, r126, r127, r128, r129, r130, r131, r132, r133, r134, r135, r136, r137, r138, r139;
#pragma udata results4
unsigned short long r140, r141, r142, r143, r144, r145, r146, r147, r148, r149, r150, r151, r152, r153, r154, r155, r156, r157, r158, r159, r160, r161, r162, r163, r164, r165, r166, r167, r168, r169, r170, r171, r172, r173, r174, r175, r176, r177, r178, r179, r200, r201, r202, r203, r204, r205, r206, r207, r208, r209, r230, r231, r232, r233, r234, r235, r236, r237, r238, r239, r260, r261, r262, r263, r264, r265, r266, r267, r268, r269;
#pragma udata

void main(void)
{
  np1 = (far rom S1 *)0x00FFFF;
  np1++;
  r0 = (unsigned short long)(np1);
  r1 = (unsigned short long)(np1++);
  r2 = (unsigned short long)(np1);
  r3 = (unsigned short long)(++np1);
  r4 = (unsigned short long)(np1--);
  r5 = (unsigned short long)(np1);
  r6 = (unsigned short long)(--np1);
  np1--;
  r7 = (unsigned short long)(np1);
  --np1;
  r8 = (unsigned short long)(np1);
  ++np1;
  r9 = (unsigned short long)(np1);
  np3 = (far rom S3 *)0x00FFFE;
  np3++;
  r10 = (unsigned short long)(np3);
  r11 = (unsigned short long)(np3++);
  r12 = (unsigned short long)(np3);
  r13 = (unsigned short long)(++np3);
  r14 = (unsigned short long)(np3--);
  r15 = (unsigned short long)(np3);
  r16 = (unsigned short long)(--np3);
  np3--;
  r17 = (unsigned short long)(np3);
  --np3;
  r18 = (unsigned short long)(np3);
  ++np3;
  r19 = (unsigned short long)(np3);
  np255 = (far rom S255 *)0x00FFFE;
  np255++;
  r20 = (unsigned short long)(np255);
  r21 = (unsigned short long)(np255++);
  r22 = (unsigned short long)(np255);
  r23 = (unsigned short long)(++np255);
  r24 = (unsigned short long)(np255--);
  r25 = (unsigned short long)(np255);
  r26 = (unsigned short long)(--np255);
  np255--;
  r27 = (unsigned short long)(np255);
  --np255;
  r28 = (unsigned short long)(np255);
  ++np255;
  r29 = (unsigned short long)(np255);
  np256 = (far rom S256 *)0x00FFFE;
  np256++;
  r30 = (unsigned short long)(np256);
  r31 = (unsigned short long)(np256++);
  r32 = (unsigned short long)(np256);
  r33 = (unsigned short long)(++np256);
  r34 = (unsigned short long)(np256--);
  r35 = (unsigned short long)(np256);
  r36 = (unsigned short long)(--np256);
  np256--;
  r37 = (unsigned short long)(np256);
  --np256;
  r38 = (unsigned short long)(np256);
  ++np256;
  r39 = (unsigned short long)(np256);
  np257 = (far rom S257 *)0x00FFFE;
  np257++;
  r40 = (unsigned short long)(np257);
  r41 = (unsigned short long)(np257++);
  r42 = (unsigned short long)(np257);
  r43 = (unsigned short long)(++np257);
  r44 = (unsigned short long)(np257--);
  r45 = (unsigned short long)(np257);
  r46 = (unsigned short long)(--np257);
  np257--;
  r47 = (unsigned short long)(np257);
  --np257;
  r48 = (unsigned short long)(np257);
  ++np257;
  r49 = (unsigned short long)(np257);
  bp1 = (far rom S1 *)0x00FFFF;
  bp1++;
  r50 = (unsigned short long)(bp1);
  r51 = (unsigned short long)(bp1++);
  r52 = (unsigned short long)(bp1);
  r53 = (unsigned short long)(++bp1);
  r54 = (unsigned short long)(bp1--);
  r55 = (unsigned short long)(bp1);
  r56 = (unsigned short long)(--bp1);
  bp1--;
  r57 = (unsigned short long)(bp1);
  --bp1;
  r58 = (unsigned short long)(bp1);
  ++bp1;
  r59 = (unsigned short long)(bp1);
  bp3 = (far rom S3 *)0x00FFFE;
  bp3++;
  r60 = (unsigned short long)(bp3);
  r61 = (unsigned short long)(bp3++);
  r62 = (unsigned short long)(bp3);
  r63 = (unsigned short long)(++bp3);
  r64 = (unsigned short long)(bp3--);
  r65 = (unsigned short long)(bp3);
  r66 = (unsigned short long)(--bp3);
  bp3--;
  r67 = (unsigned short long)(bp3);
  --bp3;
  r68 = (unsigned short long)(bp3);
  ++bp3;
  r69 = (unsigned short long)(bp3);
  bp256 = (far rom S256 *)0x00FFFE;
  bp256++;
  r70 = (unsigned short long)(bp256);
  r71 = (unsigned short long)(bp256++);
  r72 = (unsigned short long)(bp256);
  r73 = (unsigned short long)(++bp256);
  r74 = (unsigned short long)(bp256--);
  r75 = (unsigned short long)(bp256);
  r76 = (unsigned short long)(--bp256);
  bp256--;
  r77 = (unsigned short long)(bp256);
  --bp256;
  r78 = (unsigned short long)(bp256);
  ++bp256;
  r79 = (unsigned short long)(bp256);
  bp257 = (far rom S257 *)0x00FFFE;
  bp257++;
  r80 = (unsigned short long)(bp257);
  r81 = (unsigned short long)(bp257++);
  r82 = (unsigned short long)(bp257);
  r83 = (unsigned short long)(++bp257);
  r84 = (unsigned short long)(bp257--);
  r85 = (unsigned short long)(bp257);
  r86 = (unsigned short long)(--bp257);
  bp257--;
  r87 = (unsigned short long)(bp257);
  --bp257;
  r88 = (unsigned short long)(bp257);
  ++bp257;
  r89 = (unsigned short long)(bp257);
  (*fp1) = (far rom S1 *)0x00FFFF;
  (*fp1)++;
  r90 = (unsigned short long)((*fp1));
  r91 = (unsigned short long)((*fp1)++);
  r92 = (unsigned short long)((*fp1));
  r93 = (unsigned short long)(++(*fp1));
  r94 = (unsigned short long)((*fp1)--);
  r95 = (unsigned short long)((*fp1));
  r96 = (unsigned short long)(--(*fp1));
  (*fp1)--;
  r97 = (unsigned short long)((*fp1));
  --(*fp1);
  r98 = (unsigned short long)((*fp1));
  ++(*fp1);
  r99 = (unsigned short long)((*fp1));
  (*fp255) = (far rom S255 *)0x00FFFE;
  (*fp255)++;
  r100 = (unsigned short long)((*fp255));
  r101 = (unsigned short long)((*fp255)++);
  r102 = (unsigned short long)((*fp255));
  r103 = (unsigned short long)(++(*fp255));
  r104 = (unsigned short long)((*fp255)--);
  r105 = (unsigned short long)((*fp255));
  r106 = (unsigned short long)(--(*fp255));
  (*fp255)--;
  r107 = (unsigned short long)((*fp255));
  --(*fp255);
  r108 = (unsigned short long)((*fp255));
  ++(*fp255);
  r109 = (unsigned short long)((*fp255));
  (*fp256) = (far rom S256 *)0x00FFFE;
  (*fp256)++;
  r110 = (unsigned short long)((*fp256));
  r111 = (unsigned short long)((*fp256)++);
  r112 = (unsigned short long)((*fp256));
  r113 = (unsigned short long)(++(*fp256));
  r114 = (unsigned short long)((*fp256)--);
  r115 = (unsigned short long)((*fp256));
  r116 = (unsigned short long)(--(*fp256));
  (*fp256)--;
  r117 = (unsigned short long)((*fp256));
  --(*fp256);
  r118 = (unsigned short long)((*fp256));
  ++(*fp256);
  r119 = (unsigned short long)((*fp256));
  (*fp257) = (far rom S257 *)0x00FFFE;
  (*fp257)++;
  r120 = (unsigned short long)((*fp257));
  r121 = (unsigned short long)((*fp257)++);
  r122 = (unsigned short long)((*fp257));
  r123 = (unsigned short long)(++(*fp257));
  r124 = (unsigned short long)((*fp257)--);
  r125 = (unsigned short long)((*fp257));
  r126 = (unsigned short long)(--(*fp257));
  (*fp257)--;
  r127 = (unsigned short long)((*fp257));
  --(*fp257);
  r128 = (unsigned short long)((*fp257));
  ++(*fp257);
  r129 = (unsigned short long)((*fp257));
  rp1 = (far rom S1 *)0x00FFFF;
  rp1++;
  r130 = (unsigned short long)(rp1);
  r131 = (unsigned short long)(rp1++);
  r132 = (unsigned short long)(rp1);
  r133 = (unsigned short long)(++rp1);
  r134 = (unsigned short long)(rp1--);
  r135 = (unsigned short long)(rp1);
  r136 = (unsigned short long)(--rp1);
  rp1--;
  r137 = (unsigned short long)(rp1);
  --rp1;
  r138 = (unsigned short long)(rp1);
  ++rp1;
  r139 = (unsigned short long)(rp1);
  rp3 = (far rom S3 *)0x00FFFE;
  rp3++;
  r140 = (unsigned short long)(rp3);
  r141 = (unsigned short long)(rp3++);
  r142 = (unsigned short long)(rp3);
  r143 = (unsigned short long)(++rp3);
  r144 = (unsigned short long)(rp3--);
  r145 = (unsigned short long)(rp3);
  r146 = (unsigned short long)(--rp3);
  rp3--;
  r147 = (unsigned short long)(rp3);
  --rp3;
  r148 = (unsigned short long)(rp3);
  ++rp3;
  r149 = (unsigned short long)(rp3);
  rp256 = (far rom S256 *)0x00FFFE;
  rp256++;
  r150 = (unsigned short long)(rp256);
  r151 = (unsigned short long)(rp256++);
  r152 = (unsigned short long)(rp256);
  r153 = (unsigned short long)(++rp256);
  r154 = (unsigned short long)(rp256--);
  r155 = (unsigned short long)(rp256);
  r156 = (unsigned short long)(--rp256);
  rp256--;
  r157 = (unsigned short long)(rp256);
  --rp256;
  r158 = (unsigned short long)(rp256);
  ++rp256;
  r159 = (unsigned short long)(rp256);
  rp257 = (far rom S257 *)0x00FFFE;
  rp257++;
  r160 = (unsigned short long)(rp257);
  r161 = (unsigned short long)(rp257++);
  r162 = (unsigned short long)(rp257);
  r163 = (unsigned short long)(++rp257);
  r164 = (unsigned short long)(rp257--);
  r165 = (unsigned short long)(rp257);
  r166 = (unsigned short long)(--rp257);
  rp257--;
  r167 = (unsigned short long)(rp257);
  --rp257;
  r168 = (unsigned short long)(rp257);
  ++rp257;
  r169 = (unsigned short long)(rp257);
  ni3 = (short long)0x0;
  ni3++;
  r170 = ni3;
  r171 = ni3++;
  r172 = ni3;
  r173 = ++ni3;
  r174 = ni3--;
  r175 = ni3;
  r176 = --ni3;
  ni3--;
  r177 = ni3;
  --ni3;
  r178 = ni3;
  ++ni3;
  r179 = ni3;
  ni4 = 0xFFFFFFFFL;
  ni4++;
  r180 = ni4;
  r181 = ni4++;
  r182 = ni4;
  r183 = ++ni4;
  r184 = ni4--;
  r185 = ni4;
  r186 = --ni4;
  ni4--;
  r187 = ni4;
  --ni4;
  r188 = ni4;
  ++ni4;
  r189 = ni4;
  ni4u = 0x7FFFFFFFL;
  ni4u++;
  r190 = ni4u;
  r191 = ni4u++;
  r192 = ni4u;
  r193 = ++ni4u;
  r194 = ni4u--;
  r195 = ni4u;
  r196 = --ni4u;
  ni4u--;
  r197 = ni4u;
  --ni4u;
  r198 = ni4u;
  ++ni4u;
  r199 = ni4u;
  bi3 = (short long)0x0;
  bi3++;
  r200 = bi3;
  r201 = bi3++;
  r202 = bi3;
  r203 = ++bi3;
  r204 = bi3--;
  r205 = bi3;
  r206 = --bi3;
  bi3--;
  r207 = bi3;
  --bi3;
  r208 = bi3;
  ++bi3;
  r209 = bi3;
  bi4 = 0xFFFFFFFFL;
  bi4++;
  r210 = bi4;
  r211 = bi4++;
  r212 = bi4;
  r213 = ++bi4;
  r214 = bi4--;
  r215 = bi4;
  r216 = --bi4;
  bi4--;
  r217 = bi4;
  --bi4;
  r218 = bi4;
  ++bi4;
  r219 = bi4;
  bi4u = 0x7FFFFFFFL;
  bi4u++;
  r220 = bi4u;
  r221 = bi4u++;
  r222 = bi4u;
  r223 = ++bi4u;
  r224 = bi4u--;
  r225 = bi4u;
  r226 = --bi4u;
  bi4u--;
  r227 = bi4u;
  --bi4u;
  r228 = bi4u;
  ++bi4u;
  r229 = bi4u;
  (*fi3) = (short long)0x0;
  (*fi3)++;
  r230 = (*fi3);
  r231 = (*fi3)++;
  r232 = (*fi3);
  r233 = ++(*fi3);
  r234 = (*fi3)--;
  r235 = (*fi3);
  r236 = --(*fi3);
  (*fi3)--;
  r237 = (*fi3);
  --(*fi3);
  r238 = (*fi3);
  ++(*fi3);
  r239 = (*fi3);
  (*fi4) = 0xFFFFFFFFL;
  (*fi4)++;
  r240 = (*fi4);
  r241 = (*fi4)++;
  r242 = (*fi4);
  r243 = ++(*fi4);
  r244 = (*fi4)--;
  r245 = (*fi4);
  r246 = --(*fi4);
  (*fi4)--;
  r247 = (*fi4);
  --(*fi4);
  r248 = (*fi4);
  ++(*fi4);
  r249 = (*fi4);
  (*fi4u) = 0x7FFFFFFFL;
  (*fi4u)++;
  r250 = (*fi4u);
  r251 = (*fi4u)++;
  r252 = (*fi4u);
  r253 = ++(*fi4u);
  r254 = (*fi4u)--;
  r255 = (*fi4u);
  r256 = --(*fi4u);
  (*fi4u)--;
  r257 = (*fi4u);
  --(*fi4u);
  r258 = (*fi4u);
  ++(*fi4u);
  r259 = (*fi4u);
  ri3 = (short long)0x0;
  ri3++;
  r260 = ri3;
  r261 = ri3++;
  r262 = ri3;
  r263 = ++ri3;
  r264 = ri3--;
  r265 = ri3;
  r266 = --ri3;
  ri3--;
  r267 = ri3;
  --ri3;
  r268 = ri3;
  ++ri3;
  r269 = ri3;
  ri4 = 0xFFFFFFFFL;
  ri4++;
  r270 = ri4;
  r271 = ri4++;
  r272 = ri4;
  r273 = ++ri4;
  r274 = ri4--;
  r275 = ri4;
  r276 = --ri4;
  ri4--;
  r277 = ri4;
  --ri4;
  r278 = ri4;
  ++ri4;
  r279 = ri4;
  ri4u = 0x7FFFFFFFL;
  ri4u++;
  r280 = ri4u;
  r281 = ri4u++;
  r282 = ri4u;
  r283 = ++ri4u;
  r284 = ri4u--;
  r285 = ri4u;
  r286 = --ri4u;
  ri4u--;
  r287 = ri4u;
  --ri4u;
  r288 = ri4u;
  ++ri4u;
  r289 = ri4u;
}
