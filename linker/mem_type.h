// The two kinds of target memory a region or range belongs to.
#pragma once

enum MemType { rom = 0, ram = 1 };
