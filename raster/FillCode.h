#pragma once
// The fill's passes and its whole walk are built for more than one processor:
// on x86-64 with ELF (Linux), FILL_CODE_CLONES compiles a function three times,
// for plain x86-64, for x86-64-v3 (AVX2) and for x86-64-v4 (AVX-512), and the
// loader picks one when the program starts, so that one binary runs everywhere
// and uses the wider vectors where the processor has them. Elsewhere, and when
// the build turns TINTWELL_FILL_CLONES off, there is one plain build.
//
// clang 14 tests "arch=x86-64-v3" in its resolver as a processor name, never
// true, so under clang the same levels are named by their widest feature.
#if defined(__x86_64__) && defined(__ELF__) && defined(TINTWELL_FILL_CLONES) && TINTWELL_FILL_CLONES
#if defined(__clang__)
#define FILL_CODE_CLONES __attribute__((target_clones("default", "avx2", "avx512bw")))
#else
#define FILL_CODE_CLONES __attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")))
#endif
#define FILL_CODE_CLONED 1
#else
#define FILL_CODE_CLONES
#define FILL_CODE_CLONED 0
#endif

namespace flood_fill {

// Which build of the fill this processor runs, by the same test the loader's
// resolver makes: "x86-64-v4", "x86-64-v3", "x86-64", or "plain build" when
// there is only one.
const char* FillBuildName();

}  // namespace flood_fill
