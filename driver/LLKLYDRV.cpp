// Run-time binding to the card maker's device-driver library. See LLKLYDRV.h.
#include "driver/LLKLYDRV.h"

#include <dlfcn.h>

namespace LLKLYDRV {

// Each pointer stays null until BindDriverLibrary finds its symbol. After a partial bind, the
// pointers that were found keep their values while DriverBound stays false.
GetNumCardsProc GetNumCards = nullptr;
UntypedProc QueryCardInfo = nullptr;
UntypedProc QueryBARBase = nullptr;
UntypedProc WaitForIRQ = nullptr;
UntypedProc COSWaitForIRQ = nullptr;
UntypedProc WDGHandleIRQ = nullptr;
UntypedProc AbortRequest = nullptr;
UntypedProc CloseCard = nullptr;
UntypedProc WDGInit = nullptr;
UntypedProc WDGSetTimeout = nullptr;
UntypedProc WDGSetResetDuration = nullptr;
UntypedProc WDGPet = nullptr;
UntypedProc WDGReadTemp = nullptr;
UntypedProc WDGReadStatus = nullptr;
UntypedProc WDGStart = nullptr;
UntypedProc WDGStop = nullptr;
UntypedProc EmergencyReboot = nullptr;
UntypedProc InPortB = nullptr;
UntypedProc OutPortB = nullptr;
UntypedProc InPort = nullptr;
UntypedProc OutPort = nullptr;
UntypedProc InPortL = nullptr;
UntypedProc OutPortL = nullptr;
UntypedProc InPortDWord = nullptr;
UntypedProc OutPortDWord = nullptr;
UntypedProc RelInPortB = nullptr;
UntypedProc RelOutPortB = nullptr;
UntypedProc RelInPort = nullptr;
UntypedProc RelOutPort = nullptr;
UntypedProc RelInPortL = nullptr;
UntypedProc RelOutPortL = nullptr;
UntypedProc RelInPortDWord = nullptr;
UntypedProc RelOutPortDWord = nullptr;

// Set true only when one bind finds every entry point; after that, BindDriverLibrary returns at
// once without opening the library again.
bool DriverBound = false;

namespace {

// The entry points after GetNumCards (which has its own type), in binding order.
struct UntypedSlot {
  const char* Name;
  UntypedProc* Slot;
};

// GetNumCards has its own type and sits outside this table, hence the size of one less than the
// count. EntryPoints reports these entries in this order, starting at index 1.
const UntypedSlot kUntypedSlots[kEntryPointCount - 1] = {
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
};

// The function BindDriverLibrary opens the library with. SetLibraryLoaderForTesting swaps it and
// puts dlopen back when given null.
LibraryLoader gLoader = &::dlopen;

// dlsym's object pointer as a function pointer (POSIX guarantees this works).
template <typename Proc>
Proc LookUp(void* Library, const char* Name) {
  return reinterpret_cast<Proc>(::dlsym(Library, Name));
}

}  // namespace

void BindDriverLibrary() {
  if (DriverBound) return;

  // If the open fails, no pointer or flag changes, so a later call can try again.
  void* library = gLoader(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  // The handle is not kept and the library is never unloaded.

  GetNumCards = LookUp<GetNumCardsProc>(library, "GetNumCards");
  bool all = GetNumCards != nullptr;
  for (const UntypedSlot& entry : kUntypedSlots) {
    *entry.Slot = LookUp<UntypedProc>(library, entry.Name);
    all = all && *entry.Slot != nullptr;
  }
  DriverBound = all;
}

// Index 0 is GetNumCards cast to the untyped type and the rest follow kUntypedSlots. Unbound
// entries appear as null pointers.
std::array<EntryPoint, kEntryPointCount> EntryPoints() {
  std::array<EntryPoint, kEntryPointCount> result{};
  result[0] = {"GetNumCards", reinterpret_cast<UntypedProc>(GetNumCards)};
  for (std::size_t i = 0; i < kEntryPointCount - 1; ++i)
    result[i + 1] = {kUntypedSlots[i].Name, *kUntypedSlots[i].Slot};
  return result;
}

// Clears every pointer and the flag so that a test can bind again; the library opened earlier
// stays loaded.
void ResetBindingForTesting() {
  GetNumCards = nullptr;
  for (const UntypedSlot& entry : kUntypedSlots) *entry.Slot = nullptr;
  DriverBound = false;
}

// Returns the loader that was in place, so that a test can restore it afterwards.
LibraryLoader SetLibraryLoaderForTesting(LibraryLoader Loader) {
  LibraryLoader previous = gLoader;
  gLoader = Loader != nullptr ? Loader : &::dlopen;
  return previous;
}

}  // namespace LLKLYDRV
