#pragma once
// The folders of the clone the tests were built from: its sources (fixtures, golden files,
// language files) and its build (bin/ holds the programs and libraries built, the tests write
// their pictures below it). Only this library's build_folders.cpp is compiled with them, so the
// test files hold no path of the clone and their objects are the same whatever folder the clone
// is in (a cache shares them between clones).
#include <QString>

namespace testing_support {

QString DossierSources();
QString DossierConstruction();
// The folder followed by suite, which starts with a slash: CheminConstruction("/bin/pelmorax").
QString CheminSources(const char* suite);
QString CheminConstruction(const char* suite);

}  // namespace testing_support
