#pragma once
#include <cstddef>

// Counts calls of the global operator new in this test program, so a test can
// show that a drawing call allocates nothing.
namespace alloc_counter {
std::size_t Count();
}

// Number of allocations made while running f.
template <class F>
std::size_t AllocationsDuring(F&& f) {
  const std::size_t before = alloc_counter::Count();
  f();
  return alloc_counter::Count() - before;
}
