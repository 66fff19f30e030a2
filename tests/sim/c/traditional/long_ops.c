// long and short long + - & | ^ of the traditional build where it differs
// from the extended build's programs (c/arith32, which this build runs too):
// a called function's result left in the math library's registers beside
// access and banked operands (an access operand beside it gets a bank select
// per byte), constants applied in place to access results, a program-memory
// long with a constant, sums accumulated in a 32-bit temporary, the low byte
// of a masked long, and far addresses computed into TBLPTR while an operand
// is itself read through it. Values carry and borrow across every byte.
// expect q0:4=0x0 q1:4=0xfffffffe q2:4=0x1 q3:4=0xffffffff q4:4=0xfffffffe q5:4=0x0
// expect q6:4=0x2 q7:4=0xfffffffe q8:4=0x2 q9:4=0xfffffffe q10:4=0x2 q11:4=0x0
// expect q12:4=0x80000000 q13:4=0x7ffffffe q14:4=0x1 q15:4=0x7fffffff q16:4=0x7ffffffe q17:4=0x80000000
// expect q18:4=0x80000002 q19:4=0x7ffffffe q20:4=0x80000002 q21:4=0x7ffffffe q22:4=0x80000002 q23:4=0x80000000
// expect q24:4=0x7fffffff q25:4=0x80000001 q26:4=0x80000000 q27:4=0xffffffff q28:4=0x7fffffff q29:4=0x7fffffff
// expect q30:4=0x7fffffff q31:4=0x80000001 q32:4=0x7fffffff q33:4=0x7fffffff q34:4=0x7fffffff q35:4=0x7fffffff
// expect q36:4=0x1 q37:4=0xffffffff q38:4=0x0 q39:4=0x1 q40:4=0x1 q41:4=0x1
// expect q42:4=0x1 q43:4=0xffffffff q44:4=0x1 q45:4=0x1 q46:4=0x1 q47:4=0x1
// expect q48:4=0x100e100e q49:4=0xf1eff1f0 q50:4=0xf000f q51:4=0xfff0fff q52:4=0xff00ff0 q53:4=0x100e100e
// expect q54:4=0xe100e10 q55:4=0xf1eff1f0 q56:4=0xe100e10 q57:4=0xff00ff0 q58:4=0xe100e10 q59:4=0x100e100e
// expect q60:3=0x0 q61:3=0xfffffe q62:3=0x1 q63:3=0xffffff q64:3=0xfffffe q65:3=0x0
// expect q66:3=0x2 q67:3=0x0 q68:3=0x2 q69:3=0xffffff q70:3=0xfffffe q71:3=0xfffffe
// expect q72:3=0x800000 q73:3=0x7ffffe q74:3=0x1 q75:3=0x7fffff q76:3=0x7ffffe q77:3=0x800000
// expect q78:3=0x800002 q79:3=0x800000 q80:3=0x800002 q81:3=0x7fffff q82:3=0x7ffffe q83:3=0x7ffffe
// expect q84:3=0x7fffff q85:3=0x800001 q86:3=0x800000 q87:3=0xffffff q88:3=0x7fffff q89:3=0x7fffff
// expect q90:3=0x7fffff q91:3=0x7fffff q92:3=0x7fffff q93:3=0xffffff q94:3=0x800001 q95:3=0x7fffff
// expect q96:3=0x1 q97:3=0xffffff q98:3=0x0 q99:3=0x1 q100:3=0x1 q101:3=0x1
// expect q102:3=0x1 q103:3=0x1 q104:3=0x1 q105:3=0x1 q106:3=0xffffff q107:3=0x1
// expect q108:3=0x100e10 q109:3=0xf1f00e q110:3=0xf01 q111:3=0xfff0f q112:3=0xff00e q113:3=0x100e10
// expect q114:3=0xe0ff2 q115:3=0x100e10 q116:3=0xe0ff2 q117:3=0xfff0f q118:3=0xf1f00e q119:3=0xff00e
// expect q120:4=0x12345679 q121:4=0x12345777 q122:4=0x12355678 q123:4=0x12345677 q124:4=0x12345578 q125:4=0x12345677
// expect q126:4=0x12345679 q127:4=0x12345678 q128:4=0x123456f8 q129:4=0xedcba987 q130:4=0x12ff5678 q131:3=0x123457
// expect q132:3=0x113456 q133:3=0x123455 q134:3=0x120056 q135:3=0x1234a9 q136:4=0x13345679 q137:4=0x13345778
// expect q138:4=0x12345678 q139:4=0x0 q140:4=0xedcba987 q141:4=0x123456f8 q142:4=0x12005600 q143:4=0x7ffffffe
// expect q144:4=0x4 q145:4=0x80000002 q146:4=0x7fffffff q147:4=0x7fffffff c148=0x78 c149=0x78
// expect c150=0xf0 c151=0xf0 c152=0xff c153=0x0 c154=0xf c155=0x11
// expect c156=0x33 c157=0x11 c158=0x33 c159=0x1 c160=0x1 c161=0x0
// expect c162=0x1 c163=0x1 c164=0x0 c165=0x0 c166=0x1 c167=0x0
// expect c168=0x1 c169=0x1 c170=0x0 c171=0x1 c172=0x1 c173=0x1
// expect q174:3=0x7fffff q175:3=0x10203
#pragma udata access fast
near unsigned long na, nb, nr;
near unsigned short long ne, ns, none;
#pragma udata
unsigned long ba, bb, lv = 0x80000000;
unsigned long *pl = &lv;
unsigned short long be, bf, *pe = &be;
rom unsigned long rk = 0x12345678;
rom unsigned short long three = 3;
far rom unsigned char table[] = {0x00, 0x11, 0x22, 0x33, 0x44};
far rom unsigned char *tp = table + 4;
far rom unsigned char *rom rtp = table + 2;
#pragma udata results0
unsigned long q0, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11;
unsigned long q12, q13, q14, q15, q16, q17, q18, q19, q20, q21, q22, q23;
unsigned long q24, q25, q26, q27, q28, q29, q30, q31, q32, q33, q34, q35;
unsigned long q36, q37, q38, q39, q40, q41, q42, q43, q44, q45, q46, q47;
unsigned long q48, q49, q50, q51, q52, q53, q54, q55, q56, q57, q58, q59;
#pragma udata results1
unsigned long q120, q121, q122, q123, q124, q125, q126, q127, q128, q129, q130, q136;
unsigned long q137, q138, q139, q140, q141, q142, q143, q144, q145, q146, q147;
#pragma udata results2
unsigned short long q60, q61, q62, q63, q64, q65, q66, q67, q68, q69, q70, q71;
unsigned short long q72, q73, q74, q75, q76, q77, q78, q79, q80, q81, q82, q83;
unsigned short long q84, q85, q86, q87, q88, q89, q90, q91, q92, q93, q94, q95;
unsigned short long q96, q97, q98, q99, q100, q101, q102, q103, q104, q105, q106, q107;
unsigned short long q108, q109, q110, q111, q112, q113, q114, q115, q116, q117, q118, q119;
unsigned short long q131, q132, q133, q134, q135, q174, q175;
#pragma udata results3
unsigned char c148, c149, c150, c151, c152, c153, c154, c155, c156, c157, c158, c159;
unsigned char c160, c161, c162, c163, c164, c165, c166, c167, c168, c169, c170, c171;
unsigned char c172, c173;
#pragma udata

unsigned long ret32(void) { return ba; }
unsigned short long ret24(void) { return be; }

void main(void)
{
  /* A called function's result, left in __AARGB3 or __AARGB2, on either
     side of an access or banked operand, into access and banked results. */
  ba = 0xffffffff;
  na = 0x1;
  bb = 0x1;
  q0 = ret32() + na;
  q1 = ret32() - na;
  q2 = ret32() & na;
  q3 = ret32() | na;
  q4 = ret32() ^ na;
  q5 = na + ret32();
  q6 = na - ret32();
  q7 = ret32() - bb;
  q8 = bb - ret32();
  nr = ret32() ^ bb;
  q9 = nr;
  nr = na - ret32();
  q10 = nr;
  nr = ret32() + na;
  q11 = nr;
  ba = 0x7fffffff;
  na = 0x1;
  bb = 0x1;
  q12 = ret32() + na;
  q13 = ret32() - na;
  q14 = ret32() & na;
  q15 = ret32() | na;
  q16 = ret32() ^ na;
  q17 = na + ret32();
  q18 = na - ret32();
  q19 = ret32() - bb;
  q20 = bb - ret32();
  nr = ret32() ^ bb;
  q21 = nr;
  nr = na - ret32();
  q22 = nr;
  nr = ret32() + na;
  q23 = nr;
  ba = 0x80000000;
  na = 0xffffffff;
  bb = 0xffffffff;
  q24 = ret32() + na;
  q25 = ret32() - na;
  q26 = ret32() & na;
  q27 = ret32() | na;
  q28 = ret32() ^ na;
  q29 = na + ret32();
  q30 = na - ret32();
  q31 = ret32() - bb;
  q32 = bb - ret32();
  nr = ret32() ^ bb;
  q33 = nr;
  nr = na - ret32();
  q34 = nr;
  nr = ret32() + na;
  q35 = nr;
  ba = 0x0;
  na = 0x1;
  bb = 0x1;
  q36 = ret32() + na;
  q37 = ret32() - na;
  q38 = ret32() & na;
  q39 = ret32() | na;
  q40 = ret32() ^ na;
  q41 = na + ret32();
  q42 = na - ret32();
  q43 = ret32() - bb;
  q44 = bb - ret32();
  nr = ret32() ^ bb;
  q45 = nr;
  nr = na - ret32();
  q46 = nr;
  nr = ret32() + na;
  q47 = nr;
  ba = 0xff00ff;
  na = 0xf0f0f0f;
  bb = 0xf0f0f0f;
  q48 = ret32() + na;
  q49 = ret32() - na;
  q50 = ret32() & na;
  q51 = ret32() | na;
  q52 = ret32() ^ na;
  q53 = na + ret32();
  q54 = na - ret32();
  q55 = ret32() - bb;
  q56 = bb - ret32();
  nr = ret32() ^ bb;
  q57 = nr;
  nr = na - ret32();
  q58 = nr;
  nr = ret32() + na;
  q59 = nr;
  be = 0xffffff;
  ne = 0x1;
  bf = 0x1;
  q60 = ret24() + ne;
  q61 = ret24() - ne;
  q62 = ret24() & ne;
  q63 = ret24() | ne;
  q64 = ret24() ^ ne;
  q65 = ne + ret24();
  q66 = ne - ret24();
  q67 = ret24() + bf;
  q68 = bf - ret24();
  ns = ret24() | bf;
  q69 = ns;
  ns = ret24() - ne;
  q70 = ns;
  ns = ret24() ^ ne;
  q71 = ns;
  be = 0x7fffff;
  ne = 0x1;
  bf = 0x1;
  q72 = ret24() + ne;
  q73 = ret24() - ne;
  q74 = ret24() & ne;
  q75 = ret24() | ne;
  q76 = ret24() ^ ne;
  q77 = ne + ret24();
  q78 = ne - ret24();
  q79 = ret24() + bf;
  q80 = bf - ret24();
  ns = ret24() | bf;
  q81 = ns;
  ns = ret24() - ne;
  q82 = ns;
  ns = ret24() ^ ne;
  q83 = ns;
  be = 0x800000;
  ne = 0xffffff;
  bf = 0xffffff;
  q84 = ret24() + ne;
  q85 = ret24() - ne;
  q86 = ret24() & ne;
  q87 = ret24() | ne;
  q88 = ret24() ^ ne;
  q89 = ne + ret24();
  q90 = ne - ret24();
  q91 = ret24() + bf;
  q92 = bf - ret24();
  ns = ret24() | bf;
  q93 = ns;
  ns = ret24() - ne;
  q94 = ns;
  ns = ret24() ^ ne;
  q95 = ns;
  be = 0x0;
  ne = 0x1;
  bf = 0x1;
  q96 = ret24() + ne;
  q97 = ret24() - ne;
  q98 = ret24() & ne;
  q99 = ret24() | ne;
  q100 = ret24() ^ ne;
  q101 = ne + ret24();
  q102 = ne - ret24();
  q103 = ret24() + bf;
  q104 = bf - ret24();
  ns = ret24() | bf;
  q105 = ns;
  ns = ret24() - ne;
  q106 = ns;
  ns = ret24() ^ ne;
  q107 = ns;
  be = 0xff0f;
  ne = 0xf0f01;
  bf = 0xf0f01;
  q108 = ret24() + ne;
  q109 = ret24() - ne;
  q110 = ret24() & ne;
  q111 = ret24() | ne;
  q112 = ret24() ^ ne;
  q113 = ne + ret24();
  q114 = ne - ret24();
  q115 = ret24() + bf;
  q116 = bf - ret24();
  ns = ret24() | bf;
  q117 = ns;
  ns = ret24() - ne;
  q118 = ns;
  ns = ret24() ^ ne;
  q119 = ns;
  /* Constants applied in place to an access-RAM result, on either side. */
  na = 0x12345678;
  ne = 0x123456;
  nr = na + 0x1UL;
  q120 = nr;
  nr = na + 0xffUL;
  q121 = nr;
  nr = na + 0x10000UL;
  q122 = nr;
  nr = na + 0xffffffffUL;
  q123 = nr;
  nr = na - 0x100UL;
  q124 = nr;
  nr = na - 0x1UL;
  q125 = nr;
  nr = na - 0xffffffffUL;
  q126 = nr;
  nr = na & 0xfffffffeUL;
  q127 = nr;
  nr = na | 0x80UL;
  q128 = nr;
  nr = na ^ 0xffffffffUL;
  q129 = nr;
  nr = na | 0xff0000UL;
  q130 = nr;
  ns = (unsigned short long)0x1 + ne;
  q131 = ns;
  ns = ne - (unsigned short long)0x10000;
  q132 = ns;
  ns = ne - (unsigned short long)0x1;
  q133 = ns;
  ns = (unsigned short long)0xff00ff & ne;
  q134 = ns;
  ns = ne ^ (unsigned short long)0xff;
  q135 = ns;
  nr = 0x01000001UL ^ na;
  q136 = nr;
  /* A long in program memory and a constant: every byte read and combined. */
  nr = rk + 0x1000100UL;
  q137 = nr;
  nr = rk + 0x0UL;
  q138 = nr;
  nr = rk & 0x0UL;
  q139 = nr;
  nr = rk ^ 0xffffffffUL;
  q140 = nr;
  nr = rk | 0x80UL;
  q141 = nr;
  nr = rk & 0xff00ff00UL;
  q142 = nr;
  /* Sums that stay in a 32-bit temporary while more is added to them. */
  na = 0xffffffff;
  nb = 0x2;
  ba = 0x7fffffff;
  bb = 0x1;
  q143 = ((na + nb) + ba) - nb;
  q144 = ((na + nb) ^ nb) - na;
  q145 = ((na + nb) & bb) - ba;
  q146 = (*pl + (na + nb)) - nb;
  q147 = (*pl | (na + nb)) - nb;
  /* The low byte of a long and a mask: the variable's own byte when the mask
     keeps it, else computed. */
  na = 0x12345678;
  ba = 0x9abcdef0;
  c148 = (unsigned char)(na & 0x12FF);
  c149 = (unsigned char)(na & -1);
  c150 = (unsigned char)(ba & 0x12FF);
  c151 = (unsigned char)(ba & 0xFFFFFFFF);
  c152 = (unsigned char)(na | 0xFF);
  c153 = (unsigned char)(na & 0xFF00);
  c154 = (unsigned char)(ba ^ 0xFF);
  /* Far program-memory addresses computed straight into TBLPTR while an
     operand is itself read from program memory. */
  none = 1;
  c155 = *(tp - three);
  c156 = *(rtp + none);
  c157 = *(rtp - none);
  c158 = *(none + rtp);
  /* Compares whose sign tests branch over the subtraction, and a ?: value. */
  be = 0xFFFFFB; bf = 3; ba = 0xFFFFFFFB; bb = 3; ns = 0x7FFFFF; none = 1;
  c159 = 0; if ((short long)be < (short long)5) c159 = 1;
  c160 = 0; if ((short long)be > (short long)-8) c160 = 1;
  c161 = 0; if ((short long)5 < (short long)be) c161 = 1;
  c162 = 0; if ((short long)-8 < (short long)be) c162 = 1;
  c163 = 0; if ((short long)be < (short long)bf) c163 = 1;
  c164 = 0; if ((short long)bf < (short long)be) c164 = 1;
  c165 = 0; if (be < bf) c165 = 1;
  c166 = 0; if ((long)ba < 5L) c166 = 1;
  c167 = 0; if (5L < (long)ba) c167 = 1;
  c168 = 0; if ((long)ba < (long)bb) c168 = 1;
  c169 = 0; if ((short long)be < 0) c169 = 1;
  c170 = 0; if ((short long)ns < 0) c170 = 1;
  c171 = 0; if (be == 0xFFFFFB) c171 = 1;
  c172 = 0; if ((short long)*pe < (short long)-1) c172 = 1;
  c173 = 0; if ((short long)*pe > (short long)-9) c173 = 1;
  q174 = ((short long)be < 0) ? ns : be;
  ns = be ? (short long)0x10203 : (short long)0x40506;
  q175 = ns;
}
