#include "objfile/archive.h"
