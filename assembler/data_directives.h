// The directives that place data, reserve memory, open sections, select
// banks and pages and describe the device's memory, and the ID locations.
#pragma once

#include <cstdint>

#include "assembler/text.h"

namespace tamselo {

struct ByteCollector;

// Data lists. Modes: 0 bytes, 1 words, 2 one word per byte (opcode + byte).
void EmitDataList(const Text &text, int mode, uint32_t opcode, bool pack);

void DirDb(const Text &label, const Text &operands);
void DirDw(const Text &label, const Text &operands); // DW and DATA
void DirDa(const Text &label, const Text &operands);
void DirDe(const Text &label, const Text &operands);
void DirDt(const Text &label, const Text &operands);
void DirDtm(const Text &label, const Text &operands);
void DirFill(const Text &label, const Text &operands);
void DirRes(const Text &label, const Text &operands);
void DirOrg(const Text &label, const Text &operands);

void DirCode(const Text &label, const Text &operands);
void DirCodePack(const Text &label, const Text &operands);
void DirIdata(const Text &label, const Text &operands);
void DirIdataAcs(const Text &label, const Text &operands);
void DirUdata(const Text &label, const Text &operands);
void DirUdataAcs(const Text &label, const Text &operands);
void DirUdataOvr(const Text &label, const Text &operands);
void DirUdataShr(const Text &label, const Text &operands);
void DirAccessOvr(const Text &label, const Text &operands);

void DirBanksel(const Text &label, const Text &operands);
void DirBankisel(const Text &label, const Text &operands);
void DirPagesel(const Text &label, const Text &operands);
void DirPageselw(const Text &label, const Text &operands);
void DirBcdirect(const Text &label, const Text &operands);

void DirMaxram(const Text &label, const Text &operands);
void DirMaxrom(const Text &label, const Text &operands);
// __MAXROM with its value already evaluated (also LIST M=).
void SetMaxRom(int32_t v);
void DirBadram(const Text &label, const Text &operands);
void DirBadrom(const Text &label, const Text &operands);

void DirIdlocs(const Text &label, const Text &operands);
// At END: the ID locations of the pass in their own absolute sections.
void PlaceIdLocations();
// One Ostra ID or configuration byte at the location counter (index
// address AND 0xF); the absolute form keeps the words for END, the object
// form emits them into an ".idlocs" section.
void CollectByte(ByteCollector &c, uint8_t byte, bool absoluteForm);

} // namespace tamselo
