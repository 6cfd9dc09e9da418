#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, at the versions the native
# build links, into a prefix outside the clone. Each library is built once per version: a stamp
# names the version it was built from, so a cached run only checks the stamps.
# Sourced by web/build.sh, which sets: cache, jobs.
set -euo pipefail

src="$cache/src"
work="$cache/work"
prefix="$cache/prefix"
stamps="$cache/stamps"
mkdir -p "$src" "$work" "$prefix" "$stamps"

# The Debian source version of the package the native build compiles against.
native_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || {
    echo "web/build.sh: $1 is not installed; run scripts/setup.sh first" >&2
    exit 1
  }
}

# Unpacks the source package (with Debian's patches) into a fresh folder and prints that folder.
unpack() {
  local package="$1" version="$2" dir="$work/$1"
  rm -rf "$dir"
  (cd "$src" && { ls "${package}_${version#*:}.dsc" >/dev/null 2>&1 ||
    apt-get source -qq --download-only -o APT::Sandbox::User=root "$package=$version" >&2; })
  dpkg-source --no-check -x "$src/${package}_${version#*:}.dsc" "$dir" >/dev/null
  echo "$dir"
}

cmake_install() {
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 || { tail -30 "$dir/configure.log" >&2; return 1; }
  cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; return 1; }
  cmake --install "$dir/build-web" >/dev/null
}

# library NAME DEV_PACKAGE SOURCE_PACKAGE: builds it through build_NAME unless its stamp is there.
library() {
  local name="$1" dev="$2" package="$3" version stamp started
  version="$(native_version "$dev")"
  stamp="$stamps/$name-$version"
  [ -f "$stamp" ] && return 0
  started=$SECONDS
  echo "web: building $name $version"
  "build_$name" "$(unpack "$package" "$version")"
  rm -f "$stamps/$name-"*
  touch "$stamp"
  echo "web: $name took $((SECONDS - started)) s"
}

build_sdl2() {
  cmake_install "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  # HarfBuzz is built on FreeType, so FreeType goes without it; fonts are plain TrueType and OpenType.
  cmake_install "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  local dir="$1"
  cat >"$dir/emscripten.cross" <<EOF
[binaries]
c = 'emcc'
cpp = 'em++'
ar = 'emar'
ranlib = 'emranlib'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = '$prefix/lib/pkgconfig'

[host_machine]
system = 'emscripten'
cpu_family = 'wasm32'
cpu = 'wasm32'
endian = 'little'
EOF
  (cd "$dir" && PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" meson setup build-web --cross-file emscripten.cross \
    --prefix "$prefix" --libdir lib --buildtype release --default-library static -Dfreetype=enabled \
    -Dglib=disabled -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled -Dicu=disabled -Dgraphite2=disabled \
    -Dtests=disabled -Ddocs=disabled -Dintrospection=disabled -Dbenchmark=disabled \
    >"$dir/configure.log" 2>&1) || { tail -30 "$dir/configure.log" >&2; return 1; }
  ninja -C "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; return 1; }
  ninja -C "$dir/build-web" install >/dev/null
  # Its CMake package file names shared libraries only: SDL2_ttf's package is given the static one.
  cat >"$prefix/lib/cmake/harfbuzz/harfbuzz-config.cmake" <<EOF
if(NOT TARGET harfbuzz::harfbuzz)
  add_library(harfbuzz::harfbuzz STATIC IMPORTED)
  set_target_properties(harfbuzz::harfbuzz PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$prefix/include/harfbuzz"
    IMPORTED_LOCATION "$prefix/lib/libharfbuzz.a"
    INTERFACE_LINK_LIBRARIES "$prefix/lib/libfreetype.a")
endif()
set(harfbuzz_FOUND TRUE)
EOF
}

build_sdl2_ttf() {
  cmake_install "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

build_sdl2_image() {
  # Sprites are SVG and PNG only; SDL2_image decodes both itself.
  cmake_install "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
  # Its package file asks for libpng even when stb decodes PNG; nothing of libpng is linked.
  sed -i 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}

build_sdl2_mixer() {
  # WAV and Ogg Vorbis (SDL2_mixer's own decoder) are all the game plays.
  cmake_install "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF
}

build_box2d() {
  cmake_install "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_pugixml() {
  cmake_install "$1" -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann_json() {
  cmake_install "$1" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_sqlite3() {
  # Debian ships SQLite's full tree: make the one-file amalgamation with the host compiler, then build
  # it for the web with the threading and loadable extensions the browser has no use for left out.
  local dir="$1"
  mkdir -p "$dir/amalgamation"
  (cd "$dir/amalgamation" && ../configure >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { tail -30 "$dir/amalgamation/make.log" >&2; return 1; }
  (cd "$dir/amalgamation" && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 && emar rcs libsqlite3.a sqlite3.o)
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$dir/amalgamation/sqlite3.h" "$dir/amalgamation/sqlite3ext.h" "$prefix/include/"
  cp "$dir/amalgamation/libsqlite3.a" "$prefix/lib/"
}

library sdl2 libsdl2-dev libsdl2
library freetype libfreetype-dev freetype
library harfbuzz libharfbuzz-dev harfbuzz
library sdl2_ttf libsdl2-ttf-dev libsdl2-ttf
library sdl2_image libsdl2-image-dev libsdl2-image
library sdl2_mixer libsdl2-mixer-dev libsdl2-mixer
library box2d libbox2d-dev box2d
library pugixml libpugixml-dev pugixml
library nlohmann_json nlohmann-json3-dev nlohmann-json3
library sqlite3 libsqlite3-dev sqlite3
