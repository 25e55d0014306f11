// COM start-up and in-process object creation. Interface libraries of the layer
// register the classes they make, so CoCreateInstance can find them.
#pragma once

#include "win_types.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

// S_OK on the thread's first call, S_FALSE on nested ones; each success needs
// its own CoUninitialize.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Makes an object of a registered class and asks it for iid. Needs COM to be
// initialised on the calling thread.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);

// How a class makes a new object answering iid (one reference, owned by the caller).
using ComClassMaker = HRESULT (*)(REFIID iid, void** object);
// Adds a class to the table CoCreateInstance searches; called by the libraries
// that implement classes, from their static initialisation.
bool RegisterComClass(REFCLSID clsid, ComClassMaker make);
