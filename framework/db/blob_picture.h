#pragma once

namespace framework {

class TField;
class TPicture;
class TStream;

// Loads Picture from a picture blob read from Stream's start: the bytes after an 8-byte graphic
// header when one leads (16-bit 1, 16-bit 0x0100, 32-bit size of the rest), else all of them; the
// format is found from the data (BMP, PNG, JPEG). An empty blob empties the picture. Raises
// EInvalidGraphic for data that is no picture or a damaged one, the picture keeping what it held.
void LoadBlobPicture(TPicture& Picture, TStream& Stream);
// The same from the blob of Field in its dataset's active record; the error names the field.
void LoadBlobPicture(TPicture& Picture, const TField& Field);

}  // namespace framework
