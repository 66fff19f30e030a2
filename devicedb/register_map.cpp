#include "devicedb/register_map.h"

#include <algorithm>

namespace devicedb {

namespace {

const OstraRegister kRegisters[] = {
    {"TOSU", 0xFFF, 1},     {"TOSH", 0xFFE, 1},     {"TOSL", 0xFFD, 1},
    {"TOS", 0xFFD, 3},      {"STKPTR", 0xFFC, 1},   {"PCLATU", 0xFFB, 1},
    {"PCLATH", 0xFFA, 1},   {"PCL", 0xFF9, 1},      {"TBLPTRU", 0xFF8, 1},
    {"TBLPTRH", 0xFF7, 1},  {"TBLPTRL", 0xFF6, 1},  {"TBLPTR", 0xFF6, 3},
    {"TABLAT", 0xFF5, 1},   {"PRODH", 0xFF4, 1},    {"PRODL", 0xFF3, 1},
    {"PROD", 0xFF3, 2},     {"INTCON", 0xFF2, 1},   {"INTCON2", 0xFF1, 1},
    {"INTCON3", 0xFF0, 1},  {"INDF0", 0xFEF, 1},    {"POSTINC0", 0xFEE, 1},
    {"POSTDEC0", 0xFED, 1}, {"PREINC0", 0xFEC, 1},  {"PLUSW0", 0xFEB, 1},
    {"FSR0H", 0xFEA, 1},    {"FSR0L", 0xFE9, 1},    {"FSR0", 0xFE9, 2},
    {"WREG", 0xFE8, 1},     {"INDF1", 0xFE7, 1},    {"POSTINC1", 0xFE6, 1},
    {"POSTDEC1", 0xFE5, 1}, {"PREINC1", 0xFE4, 1},  {"PLUSW1", 0xFE3, 1},
    {"FSR1H", 0xFE2, 1},    {"FSR1L", 0xFE1, 1},    {"FSR1", 0xFE1, 2},
    {"BSR", 0xFE0, 1},      {"INDF2", 0xFDF, 1},    {"POSTINC2", 0xFDE, 1},
    {"POSTDEC2", 0xFDD, 1}, {"PREINC2", 0xFDC, 1},  {"PLUSW2", 0xFDB, 1},
    {"FSR2H", 0xFDA, 1},    {"FSR2L", 0xFD9, 1},    {"FSR2", 0xFD9, 2},
    {"STATUS", 0xFD8, 1},
};

} // namespace

std::span<const OstraRegister> ostraRegisters() { return kRegisters; }

const OstraRegister *findOstraRegister(std::string_view name) {
  for (const OstraRegister &r : kRegisters)
    if (name == r.name)
      return &r;
  return nullptr;
}

std::uint16_t ostraRegisterAreaStart() {
  return std::min_element(std::begin(kRegisters), std::end(kRegisters),
                          [](const OstraRegister &a, const OstraRegister &b) {
                            return a.address < b.address;
                          })
      ->address;
}

} // namespace devicedb
