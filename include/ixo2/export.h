#pragma once

// IXO2_API marks what the library exports. Everything else in it is hidden.
#if !defined(_WIN32)
#define IXO2_API __attribute__((visibility("default")))
#elif defined(IXO2_BUILDING)
#define IXO2_API __declspec(dllexport)
#else
#define IXO2_API __declspec(dllimport)
#endif
