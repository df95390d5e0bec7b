// Save files are a kind of data file for dump and build.
#include "save/SaveFileRoot.h"

namespace veskan::tool {
namespace {

const bool kSaveKindRegistered = (RegisterSaveFileKind(), true);

}  // namespace
}  // namespace veskan::tool
