#pragma once

#include <string_view>

#include "pictures/decoder_reply.h"
#include "pictures/picture_header.h"

namespace marlo {

// The decoding that runs inside the picture decoder process, the one place gdk-pixbuf's loaders
// see a file's bytes.
//
// Decodes the picture file open on fd (read from its start) with gdk-pixbuf's loader for format
// and no other, mending what the loaders get wrong on real-world files: an icon whose chosen
// entry (the largest, then the deepest) is PNG-compressed goes to the PNG loader instead of being
// read as raw pixels, and a TIFF with alpha comes back premultiplied. Writes the reply and the
// pixels (decoder_reply.h) to out. Returns the process's exit status, 0 when the picture was sent.
int DecodePictureForParent(int fd, PictureFormat format, int out);

// The same decoding inside the program itself, where there is no decoding process to end: a
// picture the loader finds larger than allowed gives a failure reply instead.
int DecodePictureInProgram(int fd, PictureFormat format, int out);

// Writes a failure reply with its text.
void SendDecoderFailure(int out, DecoderReply::Status status, std::string_view text);

// Loads gdk-pixbuf's loader of every format the program reads that is installed, so processes
// forked afterwards find them loaded.
void LoadPictureLoaders();

}  // namespace marlo
