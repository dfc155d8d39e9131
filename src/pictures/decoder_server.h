#pragma once

#include "pictures/picture_header.h"

namespace marlo {

// The picture decoder's side: a server that the program starts once and that decodes each
// picture in a fresh process of its own, forked from it with the loaders already loaded, so a
// picture costs a fork instead of starting a program and loading gdk-pixbuf again.
//
// Decodes the picture on fd 0 of the calling process and writes the reply to fd 1 (see
// decoder_reply.h); returns the process's exit status.
using PictureDecodeFunction = int (*)(PictureFormat format);

// Serves DecodeRequests arriving on the control socket until the program closes it. For each, a
// watching process forks the decoding process, which puts the picture on fd 0 and the pipe on fd
// 1, limits itself (address space, processor time, an alarm for the wall time, no core file) and
// runs decode; the watcher then writes the DecoderEnd. Returns 0 when the program has gone.
int ServeDecodeRequests(int control, PictureDecodeFunction decode);

}  // namespace marlo
