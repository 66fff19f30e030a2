// Declarations of what the compiler builds and the compiler shell need from
// modules that are still being written elsewhere. Each block switches itself
// off as soon as the real header is in the tree; compiler/later_stages.cpp
// holds the matching stand-ins. Delete a block once its module has landed.
#pragma once

#if __has_include("devicedb/devices.h")
#include "devicedb/devices.h"
#else
#define VELA_STANDIN_DEVICES 1
// Device table (devicedb, built-in table and device data file).
int getInstSet(int proc);
const char *getDvsProcName(int proc);
int convertDvsProcName(const char *name, int *proc);
int supports_extended_mode(int proc);
int ReadResource(const char *partName, const char *toolPath);
const char *GetFamilyName();
int r_getInstSet();
const char *r_getDvsProcName();
extern int optionR;
extern char *Part_Name;
#endif
