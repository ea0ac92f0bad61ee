// The socket library behind the binding: the classic socket functions over POSIX sockets,
// exported by name. Only the binding (socket_binding.cpp) and its tests include this header.
#pragma once

#include "mail/net/socket_binding.h"

#include <cstdint>
#include <string_view>

namespace tarvo::socketlib {

// The types of the exported functions; the binding casts GetProc's result to them.
using TSocketProc = TSocket (*)(int af, int type, int protocol);
using TConnectProc = int (*)(TSocket s, const TSockAddr* name, int namelen);
using TSendProc = int (*)(TSocket s, const char* buf, int len, int flags);
using TRecvProc = int (*)(TSocket s, char* buf, int len, int flags);
using TCloseSocketProc = int (*)(TSocket s);
using TAsyncSelectProc = int (*)(TSocket s, TSocketWindow* hWnd, uint32_t wMsg, int32_t lEvent);
using TGetLastErrorProc = int (*)();
using THtonsProc = uint16_t (*)(uint16_t hostshort);
using TInetAddrProc = uint32_t (*)(const char* cp);
using TInetNtoaProc = char* (*)(TInAddr in);
using TGetHostByNameProc = THostEnt* (*)(const char* name);
using TGetHostNameProc = int (*)(char* name, int namelen);
using TSetSockOptProc = int (*)(TSocket s, int level, int optname, const char* optval, int optlen);
using TInetNtopProc = const char* (*)(int af, const void* src, char* dst, int size);
using TStartupProc = int (*)(uint16_t wVersionRequired, TWSAData* lpWSAData);
using TCleanupProc = int (*)();

// Opens the library of that name: a positive handle, or 0 when there is no such library.
int Load(std::string_view Name);
void Free(int Handle);
// The exported function of that name, or null.
TFarProc Find(int Handle, std::string_view Name);

// The socket error number for an errno value; a value with no socket meaning stays as it is.
uint16_t ErrorFromErrno(int Errno);
// The errno a socket error number stands for; 0 for the resolver's and the binding's own.
int ErrnoFromError(uint16_t Code);
// The socket error number for a getaddrinfo result.
uint16_t ErrorFromResolver(int Code, int Errno);

} // namespace tarvo::socketlib
