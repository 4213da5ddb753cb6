#pragma once

// OpenGL ES 3.0, which is also WebGL2: the one header the renderer draws through.
#include <GLES3/gl3.h>
