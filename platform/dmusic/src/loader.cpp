// The loader: makes segments from WAVE files (relative to its search
// directory) or from WAVE images in memory, and caches what it read from files.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "dmusic_local.h"

namespace dmusic {
namespace {

// Follows symbolic links, so a link to a directory counts. A path that does not exist or cannot be
// examined gives false, as does an empty one.
bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads at most MaxWaveBytes: anything larger is refused without being held in
// memory, whatever kind of file it is.
HRESULT ReadWithinCap(FILE* file, WaveImage* image) {
  std::vector<BYTE> bytes;
  BYTE block[65536];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    // Written as a subtraction from the room left, which cannot wrap because bytes never grows
    // past the cap. An input of exactly 64 MiB passes; with 67108864 bytes held the room is 0, so
    // one more byte is refused.
    if (got > MaxWaveBytes - bytes.size()) return DMUS_E_UNSUPPORTED_STREAM;
    bytes.insert(bytes.end(), block, block + got);
  }
  // fread returns 0 both at the end and on an error; without this check a file cut short by a read
  // error would pass as complete.
  if (std::ferror(file) != 0) return DMUS_E_LOADER_FAILEDOPEN;
  *image = WaveImage(std::move(bytes));
  return S_OK;
}

// A regular file is mapped rather than copied, so that only the parts that are
// played take memory. Pipes, devices and files that say they are empty (but may
// not be, as under /proc) are read instead.
HRESULT ReadWaveFile(const std::string& path, WaveImage* image) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return DMUS_E_LOADER_FAILEDOPEN;
  struct stat status {};
  const bool described = fstat(fileno(file), &status) == 0;
  const auto size = static_cast<unsigned long long>(status.st_size);
  HRESULT result = S_OK;
  if (described && size > MaxWaveBytes) {
    result = DMUS_E_UNSUPPORTED_STREAM;  // a file that says so is not even started
  } else if (described && S_ISREG(status.st_mode)) {
    *image = WaveImage::MapFile(fileno(file), static_cast<size_t>(size));
  }
  // Catches whatever left the image empty: a pipe or device, a failed fstat, or a regular file of
  // size 0.
  if (result == S_OK && image->Empty()) result = ReadWithinCap(file, image);
  std::fclose(file);
  return result;
}

// The search stops at capacity, so an unterminated array is never read past its end. Callers check
// this before HostPath, which is given no length.
bool HasTerminator(const WCHAR* text, size_t capacity) { return std::find(text, text + capacity, 0) != text + capacity; }

// Windows-style names keep working: backslashes become slashes.
std::string HostPath(const WCHAR* name) {
  std::string path = Utf8FromWide(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

Loader::~Loader() { ClearCache(); }

HRESULT Loader::GetObject(LPDMUS_OBJECTDESC desc, REFIID iid, void** object) {
  if (desc == nullptr || object == nullptr) return E_POINTER;
  *object = nullptr;
  if (desc->dwSize != sizeof(DMUS_OBJECTDESC)) return E_INVALIDARG;
  if ((desc->dwValidData & DMUS_OBJ_CLASS) == 0) return DMUS_E_LOADER_NOCLASSID;
  if (desc->guidClass != CLSID_DirectMusicSegment) return REGDB_E_CLASSNOTREG;
  const bool fromFile = (desc->dwValidData & DMUS_OBJ_MEMORY) == 0;
  const std::string source = fromFile ? FullPath(*desc) : std::string();
  // The key is the path text, so "./a.wav" and "./x/../a.wav" are cached apart, and a file changed
  // on disk is not read again while its entry stays. QueryInterface gives the caller a reference
  // beside the cache's own.
  if (WaveSegment* cached = fromFile ? Cached(source) : nullptr) return cached->QueryInterface(iid, object);

  WaveImage wave;
  const HRESULT read = ReadWave(*desc, &wave);
  if (FAILED(read)) return read;
  if (!IsPlayablePcmWave(wave.Data(), wave.Size())) return DMUS_E_UNSUPPORTED_STREAM;
  auto* segment = new WaveSegment(std::move(wave));
  const HRESULT answer = segment->QueryInterface(iid, object);
  if (fromFile && SUCCEEDED(answer)) {
    cache_.push_back(CacheEntry{source, segment});  // the cache keeps the first reference
  } else {
    // Drops the creation reference: a segment made from memory then belongs to the caller alone,
    // and one that lacks the requested interface is destroyed.
    segment->Release();
  }
  return answer;
}

// One directory serves every class, since the class id is ignored. A bad path leaves both the old
// directory and the cache as they were.
HRESULT Loader::SetSearchDirectory(REFGUID, const WCHAR* directory, BOOL clear) {
  if (directory == nullptr) return E_POINTER;
  const std::string path = HostPath(directory);
  if (!IsDirectory(path)) return DMUS_E_LOADER_BADPATH;
  searchDirectory_ = path;
  if (clear) ClearCache();
  return S_OK;
}

HRESULT Loader::LoadObjectFromFile(REFCLSID classId, REFIID iid, const WCHAR* fileName, void** object) {
  if (fileName == nullptr || object == nullptr) return E_POINTER;
  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_FILENAME;
  desc.guidClass = classId;
  size_t length = 0;
  while (fileName[length] != 0) ++length;
  // At most 259 characters fit, because the last of the 260 places must stay zero as the
  // terminator; desc starts out zeroed.
  if (length >= DMUS_MAX_FILENAME) return E_INVALIDARG;
  std::copy(fileName, fileName + length, desc.wszFileName);
  return GetObject(&desc, iid, object);
}

HRESULT Loader::ReleaseObjectByUnknown(IUnknown* object) {
  if (object == nullptr) return E_POINTER;
  // An object of another kind casts to null, which matches no entry and so ends in S_FALSE.
  const auto* segment = dynamic_cast<WaveSegment*>(object);
  auto found = std::find_if(cache_.begin(), cache_.end(),
                            [segment](const CacheEntry& entry) { return entry.segment == segment; });
  if (found == cache_.end()) return S_FALSE;
  // Gives up only the cache's reference; callers that hold the segment keep it, and the next load
  // of that path makes a new one.
  found->segment->Release();
  cache_.erase(found);
  return S_OK;
}

HRESULT Loader::ReadWave(const DMUS_OBJECTDESC& desc, WaveImage* wave) const {
  if ((desc.dwValidData & DMUS_OBJ_MEMORY) != 0) {
    // Lengths of zero or less must go first, as a negative one would turn huge in the unsigned
    // comparison below.
    if (desc.pbMemData == nullptr || desc.llMemLength <= 0) return E_INVALIDARG;
    if (static_cast<unsigned long long>(desc.llMemLength) > MaxWaveBytes) return DMUS_E_UNSUPPORTED_STREAM;
    *wave = WaveImage(std::vector<BYTE>(desc.pbMemData, desc.pbMemData + desc.llMemLength));
    return S_OK;
  }
  if ((desc.dwValidData & (DMUS_OBJ_FILENAME | DMUS_OBJ_FULLPATH)) == 0) return DMUS_E_LOADER_NOFILENAME;
  if (!HasTerminator(desc.wszFileName, DMUS_MAX_FILENAME)) return E_INVALIDARG;
  return ReadWaveFile(FullPath(desc), wave);
}

// With the search directory ".", the name "music\a.wav" becomes "./music/a.wav", while "\a.wav"
// becomes "/a.wav" and counts as absolute. An unterminated name gives an empty path, which is
// never cached.
std::string Loader::FullPath(const DMUS_OBJECTDESC& desc) const {
  if (!HasTerminator(desc.wszFileName, DMUS_MAX_FILENAME)) return std::string();
  const std::string name = HostPath(desc.wszFileName);
  const bool absolute = (desc.dwValidData & DMUS_OBJ_FULLPATH) != 0 || (!name.empty() && name[0] == '/');
  return absolute ? name : searchDirectory_ + "/" + name;
}

// The pointer is borrowed: no reference is added for the caller.
WaveSegment* Loader::Cached(const std::string& source) const {
  for (const CacheEntry& entry : cache_) {
    if (entry.source == source) return entry.segment;
  }
  return nullptr;
}

void Loader::ClearCache() {
  for (CacheEntry& entry : cache_) entry.segment->Release();
  cache_.clear();
}

}  // namespace dmusic
