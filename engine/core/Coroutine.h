#pragma once

// The library half of C++20 coroutines, under one name for every toolchain: <coroutine> where
// the standard library has it, else the same types from <experimental/coroutine> (the libc++ of
// emscripten 3.1.6, whose clang 14 looks them up there).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
