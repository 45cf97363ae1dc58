#pragma once
// Entry points of the fuzz targets. Each takes one input and returns 0; a broken property
// aborts through FuzzCheck. libFuzzer drives them in the fuzzing build (scripts/fuzz), and the
// ordinary test run feeds them the saved corpora and every crash found so far.

#include <cstddef>
#include <cstdint>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

int IniReader(const uint8_t* data, size_t size);
int FilterParser(const uint8_t* data, size_t size);
int ReportExpression(const uint8_t* data, size_t size);
int NumberConversions(const uint8_t* data, size_t size);
int DateConversions(const uint8_t* data, size_t size);
int PathMapping(const uint8_t* data, size_t size);
int Base64Gzip(const uint8_t* data, size_t size);
int ZipArchive(const uint8_t* data, size_t size);
int ReportFile(const uint8_t* data, size_t size);
#ifdef MIRAV_FUZZ_NFSE
int NfseReader(const uint8_t* data, size_t size);
int NfseAnswers(const uint8_t* data, size_t size);
#endif
#ifdef MIRAV_FUZZ_NFSE_LIST
int NfseListAnswers(const uint8_t* data, size_t size);
#endif

struct Target {
    const char* name; // folder of its corpus and crashes, and the fuzzer's name
    Entry entry;
};

inline constexpr Target kTargets[] = {
    {"ini", &IniReader},
    {"filter", &FilterParser},
    {"report_expr", &ReportExpression},
    {"numbers", &NumberConversions},
    {"dates", &DateConversions},
    {"paths", &PathMapping},
    {"base64_gzip", &Base64Gzip},
    {"zip", &ZipArchive},
    {"report_file", &ReportFile},
#ifdef MIRAV_FUZZ_NFSE
    {"nfse_reader", &NfseReader},
    {"nfse_answers", &NfseAnswers},
#endif
#ifdef MIRAV_FUZZ_NFSE_LIST
    {"nfse_list", &NfseListAnswers},
#endif
};

// Prints what broke and aborts, so libFuzzer keeps the input and the replay test fails.
void FuzzCheck(bool ok, const char* what);

} // namespace fuzz
