/*
 * Loads a picture from blob bytes, skipping an 8-byte graphic header when one leads and otherwise
 * reading from the first byte. The field overload copies the field's bytes into a memory stream
 * and rethrows picture errors prefixed with the field's name.
 */
#include "framework/db/blob_picture.h"

#include <cstdint>

#include "framework/classes/memory_stream.h"
#include "framework/db/field.h"
#include "framework/graphics/graphic.h"
#include "framework/graphics/picture.h"

namespace framework {

namespace {

constexpr int64_t GraphicHeaderSize = 8;

uint32_t LittleEndian(const unsigned char* Bytes, int Count) {
  uint32_t Value = 0;
  // Byte 0 ends lowest: bytes 01 00 read as 1.
  for (int I = Count - 1; I >= 0; --I) Value = (Value << 8) | Bytes[I];
  return Value;
}

bool IsGraphicHeader(const unsigned char (&Head)[GraphicHeaderSize], int64_t StreamSize) {
  return LittleEndian(Head, 2) == 1 && LittleEndian(Head + 2, 2) == 0x0100 &&
         int64_t(LittleEndian(Head + 4, 4)) == StreamSize - GraphicHeaderSize;
}

}  // namespace

void LoadBlobPicture(TPicture& Picture, TStream& Stream) {
  const int64_t Size = Stream.Seek(0, soEnd);
  Stream.SetPosition(0);
  unsigned char Head[GraphicHeaderSize];
  // Without a matching header the stream rewinds; a 100-byte stream's size word must read 92.
  if (Size < GraphicHeaderSize || Stream.Read(Head, GraphicHeaderSize) != GraphicHeaderSize ||
      !IsGraphicHeader(Head, Size))
    Stream.SetPosition(0);
  Picture.LoadFromStream(Stream);
}

void LoadBlobPicture(TPicture& Picture, const TField& Field) {
  const std::string Bytes = Field.AsString();
  TMemoryStream Stream;
  Stream.Write(Bytes.data(), int64_t(Bytes.size()));
  try {
    LoadBlobPicture(Picture, Stream);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidGraphic("Field '" + Field.FieldName() + "': " + E.what());
  }
}

}  // namespace framework
