/*
 * Checks how a version is read from the ELF note that a binary carries, both as plain numbers and
 * in the padded form. Two built binaries give the real case; the rest comes from small ELF images
 * assembled in memory. Bytes writes fields in a chosen byte order, Note and VersionNote build
 * notes from them, ElfFile wraps these in headers, and TempFiles puts the result on disk for
 * VersionFichier to open. The damage and truncation tests change one valid image, and they expect
 * an empty string instead of a version.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "foundation/system_queries.h"
#include "tests/support/build_folders.h"

namespace {

QString BinaryPath(const char* name) { return testing_support::CheminConstruction("/bin/") + name; }
const QString kChild = BinaryPath("PelmoraxProbeChild");
const QString kModule = BinaryPath("libPelmoraxProbeModule.so");

// ---- A minimal ELF file: header, one note section, section headers ------------------------------

struct ElfShape {
  // These three settings decide field widths, header sizes, byte order and padding throughout
  // ElfFile and Note, so one builder produces the 32-bit and 64-bit variants.
  bool elf64 = true;
  bool bigEndian = false;
  std::uint64_t noteAlignment = 4;
};

class Bytes {
 public:
  explicit Bytes(bool bigEndian) : bigEndian_(bigEndian) {}
  void Put(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // The shift picks the byte to write at step i. For 0x1234 in two bytes, little-endian gives
      // 34 12 and big-endian 12 34.
      const int shift = 8 * (bigEndian_ ? size - 1 - i : i);
      data.append(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  // Replaces as many bytes as it writes, so the length stays the same and offsets noted earlier
  // remain right. The field uses the byte order of this object.
  void PutAt(qsizetype at, std::uint64_t value, int size) {
    Bytes field(bigEndian_);
    field.Put(value, size);
    data.replace(at, size, field.data);
  }
  // Pads relative to the start of data. Note therefore builds in its own Bytes, starting at offset
  // 0, before its result is joined to other notes.
  void Pad(std::uint64_t alignment) {
    while (data.size() % static_cast<qsizetype>(alignment) != 0) data.append('\0');
  }
  QByteArray data;

 private:
  bool bigEndian_;
};

// One note as the toolchain writes it: name and descriptor each padded to the alignment.
QByteArray Note(const ElfShape& shape, const QByteArray& name, std::uint32_t type,
                const std::vector<std::uint32_t>& words) {
  Bytes note(shape.bigEndian);
  // The stored name size counts the terminating zero but not the padding: 9 for "Pelmorax". With
  // the 12 bytes of sizes and type the name ends at 21, and the descriptor starts at 24.
  note.Put(static_cast<std::uint64_t>(name.size()) + 1, 4);
  note.Put(words.size() * 4, 4);
  note.Put(type, 4);
  note.data.append(name).append('\0');
  note.Pad(shape.noteAlignment);
  for (const std::uint32_t w : words) note.Put(w, 4);
  note.Pad(shape.noteAlignment);
  return note.data;
}

QByteArray VersionNote(const ElfShape& shape, std::vector<std::uint32_t> words = {5, 0, 12, 3}) {
  return Note(shape, "Pelmorax", 1, words);
}

// Header, then the notes, then two section headers (the null one and the note section).
QByteArray ElfFile(const ElfShape& shape, const QByteArray& notes) {
  const int addr = shape.elf64 ? 8 : 4;
  const int headerSize = shape.elf64 ? 64 : 52;
  const int sectionHeaderSize = shape.elf64 ? 64 : 40;
  Bytes f(shape.bigEndian);
  // The literal is split because E is a hex digit and would extend the \x7F escape. The explicit
  // length takes the four magic bytes.
  f.data = QByteArray(
      "\x7F"
      "ELF",
      4);
  // Class 2 means 64-bit and 1 means 32-bit; the next byte is 1 for little-endian and 2 for
  // big-endian. With the version byte and nine zeros the identification reaches its 16 bytes.
  f.data.append(static_cast<char>(shape.elf64 ? 2 : 1));
  f.data.append(static_cast<char>(shape.bigEndian ? 2 : 1));
  f.data.append('\1');
  f.data.append(QByteArray(9, '\0'));
  f.Put(3, 2);  // e_type: shared object
  f.Put(62, 2);
  f.Put(1, 4);
  f.Put(0, addr);  // e_entry
  f.Put(0, addr);  // e_phoff
  // The section headers come after the notes, whose length varies, so their offset is not known
  // yet. Its place is remembered and filled in once the notes are written; in the 64-bit file it
  // is 0x28.
  const qsizetype shoffAt = f.data.size();
  f.Put(0, addr);  // e_shoff, set below
  f.Put(0, 4);
  f.Put(headerSize, 2);
  f.Put(0, 2);
  f.Put(0, 2);
  f.Put(sectionHeaderSize, 2);
  f.Put(2, 2);  // e_shnum
  f.Put(0, 2);
  // Adds up the fields written so far: a missing or wrongly sized one would shift everything after
  // it.
  EXPECT_EQ(f.data.size(), headerSize);
  // Brings the 52-byte header of the 32-bit form to 56, and leaves the 64-byte one as it is.
  f.Pad(8);
  const std::uint64_t notesAt = static_cast<std::uint64_t>(f.data.size());
  f.data.append(notes);
  f.Pad(8);
  f.PutAt(shoffAt, static_cast<std::uint64_t>(f.data.size()), addr);
  f.data.append(QByteArray(sectionHeaderSize, '\0'));  // section 0
  f.Put(0, 4);                                         // sh_name
  f.Put(7, 4);                                         // sh_type: note
  f.Put(2, addr);                                      // sh_flags: allocated
  f.Put(0, addr);                                      // sh_addr
  // The offset and size of the note section lead a reader to the notes. The size is the length
  // passed in, without the padding added after them.
  f.Put(notesAt, addr);
  f.Put(static_cast<std::uint64_t>(notes.size()), addr);
  f.Put(0, 4);
  f.Put(0, 4);
  f.Put(shape.noteAlignment, addr);
  f.Put(0, addr);
  return f.data;
}

class TempFiles {
 public:
  // The QFile is destroyed on return, which flushes and closes it, so the caller can read the
  // whole content from the returned path. Writing the same name again replaces the file.
  QString Write(const QString& name, const QByteArray& content) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

 private:
  // The folder and its files are removed with this object, so it must live until the last read of
  // a path it returned.
  QTemporaryDir dir_;
};

// ---- Our own binaries ---------------------------------------------------------------------------

TEST(VersionFichier, ReadsTheProjectVersionEmbeddedInOurBinary) {
  // The project version may have fewer than four numbers, while the note gives four. A version
  // such as 1.2 is therefore expected as 1.2.0.0.
  QStringList parts = QStringLiteral(PELMORAX_PROJECT_VERSION).split(u'.');
  while (parts.size() < 4) parts.append(QStringLiteral("0"));
  EXPECT_EQ(VersionFichier(kChild), parts.join(u'.'));
}

TEST(VersionFichier, ReadsAVersionOfFourNumbersFromALibrary) {
  EXPECT_EQ(VersionFichier(kModule), "5.0.12.3");
  // The complete form pads each number to five digits, enough for 65535.
  EXPECT_EQ(VersionFichierComplete(kModule), "00005.00000.00012.00003");
}

TEST(VersionFichier, ForeignAndMissingFilesHaveNoVersion) {
  TempFiles files;
  const QStringList paths = {
      QStringLiteral("/bin/sh"),                          // a binary of someone else
      testing_support::CheminSources("/CMakeLists.txt"),  // not a binary
      files.Write("empty", {}),
      files.Path("missing"),
      testing_support::CheminConstruction("/bin"),        // a folder
      QStringLiteral("/dev/zero"),                        // a device: never opened
      QString(),
  };
  // Both functions must answer with an empty string for these paths, so a caller cannot tell a
  // missing file from one without a version.
  for (const QString& path : paths) {
    EXPECT_EQ(VersionFichier(path), "") << path.toStdString();
    EXPECT_EQ(VersionFichierComplete(path), "") << path.toStdString();
  }
}

TEST(VersionFichier, ATruncatedBinaryOfOursHasNoVersion) {
  QFile child(kChild);
  ASSERT_TRUE(child.open(QIODevice::ReadOnly));
  const QByteArray whole = child.readAll();
  TempFiles files;
  // The section headers sit at the end of the file: cutting it loses them.
  EXPECT_EQ(VersionFichier(files.Write("cut", whole.left(whole.size() - 64))), "");
  // The uncut copy still gives a version, so the empty result above comes from the cut and not
  // from copying the file.
  EXPECT_NE(VersionFichier(files.Write("whole", whole)), "");
}

// ---- The note, in every class and byte order, and damaged -----------------------------------

struct ShapeCase {
  const char* name;
  ElfShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class VersionNoteShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(VersionNoteShapes, FindsTheNoteAfterOtherNotes) {
  const ElfShape shape = GetParam().shape;
  const QByteArray notes = Note(shape, "GNU", 1, {0, 3, 2, 0}) +
                           Note(shape, "Pelmorax", 2, {9, 9, 9, 9}) +  // another type
                           Note(shape, "Pelmoray", 1, {8, 8, 8, 8}) +  // another owner
                           VersionNote(shape, {65535, 7, 0, 40000});
  TempFiles files;
  const QString path = files.Write("elf", ElfFile(shape, notes));
  // 65535 and 40000 would come out negative if the numbers passed through a signed 16-bit type.
  EXPECT_EQ(VersionFichier(path), "65535.7.0.40000");
  EXPECT_EQ(VersionFichierComplete(path), "65535.00007.00000.40000");
}

INSTANTIATE_TEST_SUITE_P(ElfClasses, VersionNoteShapes,
                         testing::Values(ShapeCase{"Elf64Little", {true, false, 4}},
                                         ShapeCase{"Elf64Big", {true, true, 4}},
                                         ShapeCase{"Elf32Little", {false, false, 4}},
                                         ShapeCase{"Elf32Big", {false, true, 4}},
                                         ShapeCase{"Elf64EightByteNotes", {true, false, 8}}),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                           return info.param.name;
                         });

// Each case damages a valid file at one place; none may give a version or read astray.
struct DamageCase {
  const char* name;
  qsizetype at;         // byte offset in the file (negative: from the end)
  std::uint64_t value;  // written little-endian
  int size;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedElf : public testing::TestWithParam<DamageCase> {};

// In the file header, 0x28 is the offset of the section headers, 0x3A the size of one and 0x3C
// their count. Within the note section's header at 168, offset 4 is the type, 0x18 the file offset
// and 0x20 the size. Values near ~0ull make offset plus size wrap past 64 bits, so a check by
// plain addition would be fooled.
TEST_P(DamagedElf, GivesNoVersion) {
  const ElfShape shape;
  QByteArray elf = ElfFile(shape, VersionNote(shape));
  const DamageCase& damage = GetParam();
  // Little-endian, like the default ElfShape the image is built with, so a damaged value is read
  // back as the table gives it.
  Bytes patch(false);
  patch.data = elf;
  patch.PutAt(damage.at >= 0 ? damage.at : elf.size() + damage.at, damage.value, damage.size);
  TempFiles files;
  EXPECT_EQ(VersionFichier(files.Write("damaged", patch.data)), "");
}

// Layout of the 64-bit file: header 0..63, note 64..99 (namesz 64, descsz 68, type 72,
// name 76, descriptor 88), section headers from 104, the note section's header at 168.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedElf,
    testing::Values(DamageCase{"BadMagic", 1, 'X', 1}, DamageCase{"UnknownClass", 4, 3, 1},
                    DamageCase{"UnknownByteOrder", 5, 0, 1},
                    DamageCase{"SectionHeadersPastTheEnd", 0x28, 1u << 30, 8},
                    DamageCase{"SectionHeadersOffsetWraps", 0x28, ~0ull - 8, 8},
                    DamageCase{"SectionHeaderTooSmall", 0x3A, 16, 2},
                    DamageCase{"NoSections", 0x28, 0, 8},
                    DamageCase{"HugeSectionCount", 0x3C, 0xFFFF, 2},
                    DamageCase{"NoteSectionPastTheEnd", 168 + 0x18, 1u << 20, 8},
                    DamageCase{"NoteSectionHuge", 168 + 0x20, ~0ull, 8},
                    DamageCase{"NoteSectionOffsetWraps", 168 + 0x18, ~0ull - 4, 8},
                    DamageCase{"NoteNameTooLong", 64, 0xFFFFFFF0u, 4},
                    DamageCase{"NoteDescriptorTooLong", 68, 0xFFFFFFF0u, 4},
                    DamageCase{"NoteDescriptorShort", 68, 12, 4},
                    DamageCase{"OwnerMisspelt", 76, 'p', 1},
                    DamageCase{"NotANoteSection", 168 + 4, 1, 4}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Shows that the base image is valid; without this the table's cases could give an empty string
// for a reason unrelated to their damage.
TEST(DamagedElf, TheUndamagedFileOfTheTableHasItsVersion) {
  const ElfShape shape;
  const QByteArray elf = ElfFile(shape, VersionNote(shape));
  // The 64-byte header and a 40-byte note make 104, followed by two section headers of 64 bytes.
  // If the default note changes length, the offsets in the damage table must change too.
  ASSERT_EQ(elf.size(), 104 + 2 * 64);  // the layout the damage table relies on
  TempFiles files;
  EXPECT_EQ(VersionFichier(files.Write("good", elf)), "5.0.12.3");
}

TEST(DamagedElf, CutFilesGiveNoVersion) {
  const ElfShape shape;
  const QByteArray elf = ElfFile(shape, VersionNote(shape));
  TempFiles files;
  // The cuts fall after the magic, after the identification, just before the section header
  // offset, one byte short of the full header, inside the note, inside the note section's header,
  // and one byte before the end of the 232-byte file.
  for (const qsizetype size : {4, 16, 40, 63, 100, 200, 231}) {
    EXPECT_EQ(VersionFichier(files.Write(QStringLiteral("cut%1").arg(size), elf.left(size))), "")
        << size;
  }
}

}  // namespace
