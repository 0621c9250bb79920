/*
 * Implements TAppCore. The constructor reads the settings file and record and the fixture library,
 * then opens COM1 and builds the frame road with its Art-Net engine; any problems are queued as
 * messages. Every document passes through NewDocument, so the window's PrepareDocument hook sees
 * it, and is read through a context that joins the library, the picture loader and path
 * resolution. Recovery copies are adopted when a document is restored and dropped when it closes.
 * Light updates, COM1 polling and the engine's network choices run on the calling thread, and the
 * current document's levels are read under LevelLock.
 */
#include "core/AppCore.h"

#include "core/ArtnetEnvironment.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "model/LightPresentation.h"
#include "model/StageFile.h"
#include "util/FileIo.h"

namespace lumaplot {
namespace {

// After the input ports are disabled, the engine gets this long to finish the cycle
// it is in before it is told to end.
constexpr auto kEngineWindDown = std::chrono::milliseconds(250);

// n is 1-based, so document index 0 is written under LastFile1.
std::string LastFileKey(int n) { return "LastFile" + std::to_string(n); }

// Compares file names exactly, so the same file reached through a differently written path counts
// as not open.
bool IsOpen(const TDocumentList& documents, const std::string& path) {
  for (int i = 0; i < documents.Count(); ++i) {
    if (documents.At(i)->FileName == path) return true;
  }
  return false;
}

// Appended in CreateFrameRoad to the engine's missing-address warning.
constexpr char kChooseNetworkHint[] =
    "\n「オプション設定」の「ネットワーク」ページで、受信するアドレスと送信先を選べます。";

// A value that would lose blanks at its ends, or a pair of enclosing quotes, when
// read back is written in quotes.
std::string QuotedIfNeeded(const std::string& value) {
  // An empty name stays empty, which is also what WriteLastFiles writes for unused slots.
  if (value.empty()) return value;
  // The cast to unsigned char keeps UTF-8 bytes above 0x7F from reaching isspace as negative
  // values, which is undefined.
  const bool blankEnds = std::isspace(static_cast<unsigned char>(value.front())) ||
                         std::isspace(static_cast<unsigned char>(value.back()));
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  // Example: a name with a leading blank, or one already wrapped in quotes, gets one more pair of
  // quotes; plan.stg is written as it stands.
  return blankEnds || quoted ? '"' + value + '"' : value;
}

}  // namespace

// The order matters: the library, COM1 and the frame road all read env_, which ReadSettings
// creates. recovery_ can read setup_.ProgramFolder because setup_ is declared, and so initialised,
// first.
TAppCore::TAppCore(TCoreSetup setup) : setup_(std::move(setup)), recovery_(setup_.ProgramFolder) {
  ReadSettings();
  ReadLibrary();
  OpenCom1();
  CreateFrameRoad();
}

TAppCore::~TAppCore() {
  // The engine thread is joined first: after that nothing reads the documents or
  // drives the recorder from another thread.
  road_.reset();
  documents_.Clear();
}

void TAppCore::ReadSettings() {
  ini_ = std::make_unique<IniFile>(setup_.SettingsPath, TextEncoding::Utf8);
  std::string error;
  // A load failure is only reported; the settings record is still built from whatever the file
  // yielded.
  if (!ini_->Load(&error)) {
    messages_.push_back({"設定ファイルを読み込めませんでした。\n" + error, {}});
  }
  env_ = std::make_unique<TEnvData>(*ini_, setup_.ProgramFolder);
  // Errors in creating HdrDir are ignored here.
  std::error_code ignored;
  std::filesystem::create_directories(env_->HdrDir, ignored);
  ApplyPresentationSettings();
}

void TAppCore::ReadLibrary() {
  library_ = std::make_unique<TLightLib>(env_->ProgramFolder() + "/LIBRARY.INI");
  std::string error;
  // Only kLibReadFailed counts as a failure; any other result of LoadFromFile passes silently.
  if (library_->LoadFromFile(library_->FileName, false, &error) == kLibReadFailed) {
    messages_.push_back({"灯体ライブラリを読み込めませんでした。\n" + error, {}});
  }
}

void TAppCore::CreateFrameRoad() {
  // The DebugMode setting selects the engine's alternate network.
  const bool altNetwork = ini_->ReadBool(kGeneralSection, "DebugMode", false);
  // The lambda hands the frame road whichever document is current when it is called, not the one
  // current now.
  road_ = std::make_unique<TFrameRoad>(
      *env_, documents_.LevelLock, [this] { return documents_.Current(); }, EngineOptions(),
      altNetwork);
  TArtnetThread& engine = road_->Engine();
  engine.SetNodeNames(kNodeName, kNodeName);
  // The ports are enabled before the message check; the engine is built but not started, which
  // StartEngine does.
  road_->EnablePorts(env_->RxUniverse);
  // Linux gives no adapter a fixed 2.x.x.x address, so the warning says where to
  // choose one; a listening address the user chose there is not warned about again.
  if (engine.Message == kNoArtnetAddressMessage) {
    if (BindChosenInSettings()) {
      engine.Message.clear();
    } else {
      engine.Message += kChooseNetworkHint;
    }
  }
  // The message is moved into messages_ and cleared in the engine, so TakeMessages reports it
  // once.
  if (!engine.Message.empty()) {
    messages_.push_back({engine.Message, "ArtNet初期化エラー"});
    engine.Message.clear();
  }
}

// std::exchange hands over the collected messages and leaves the list empty, so each message is
// returned once.
std::vector<TCoreMessage> TAppCore::TakeMessages() { return std::exchange(messages_, {}); }

std::unique_ptr<TStageData> TAppCore::NewDocument() {
  auto doc = std::make_unique<TStageData>();
  if (PrepareDocument) PrepareDocument(*doc);
  return doc;
}

std::unique_ptr<TStageData> TAppCore::LoadDocument(const std::string& path, std::string* error) {
  auto doc = NewDocument();
  // A failed load drops the half-filled document; `error` carries the reason from LoadStage.
  if (!LoadStage(*doc, path, ReadContext(), error)) return nullptr;
  return doc;
}

TStageReadContext TAppCore::ReadContext() {
  TStageReadContext context;
  context.Library = library_.get();
  context.Pictures = setup_.Pictures.get();
  // The lambda captures this, so the context must not outlive the core.
  context.ResolvePath = [this](std::string& file) { return env_->ResolvePath(file); };
  return context;
}

void TAppCore::ReopenLastFiles() {
  for (int n = 1; n <= TDocumentList::kMaxDocuments; ++n) {
    // A relative name is taken from the program folder, as every other file name.
    std::string path = env_->ReadQuotedString(kGeneralSection, LastFileKey(n));
    // A slot whose path cannot be resolved, or whose file is already open, is skipped; load
    // failures are dropped without a message because LoadDocument gets no error pointer here.
    if (!env_->ResolvePath(path) || IsOpen(documents_, path)) continue;
    if (auto doc = LoadDocument(path)) documents_.Add(std::move(doc));
  }
}

void TAppCore::CloseDocument(TStageData* doc) {
  // Forget runs while `doc` is still in the list; it uses the pointer only as a key and deletes
  // the copy file.
  recovery_.Forget(doc);
  documents_.Remove(doc);
}

std::unique_ptr<TStageData> TAppCore::RestoreCopy(const TRecoveryStore::TCopy& copy,
                                                  std::string* error) {
  std::string stage;
  TRecoveryStore::TCopy read;
  // ReadCopy separates the recovery section from the stage bytes; `read` is filled, but the file
  // name is taken from `copy`, the entry the caller chose.
  if (!TRecoveryStore::ReadCopy(copy.Path, stage, read, error)) return nullptr;
  auto doc = NewDocument();
  if (!LoadStageFromBytes(*doc, stage, ReadContext(), error)) return nullptr;
  doc->FileName = copy.FileName;
  // A recovered plot whose file is now read-only opens with editing inhibited; an untitled plot
  // never does.
  doc->EditInhibit = !copy.FileName.empty() && IsReadOnlyFile(copy.FileName);
  doc->Modified = true;
  // Adopting the old copy's path makes the next Update overwrite that file instead of starting a
  // new one, and Modified keeps it being written.
  recovery_.Adopt(doc.get(), copy.Path);
  return doc;
}

void TAppCore::WriteLastFiles() {
  for (int n = 1; n <= TDocumentList::kMaxDocuments; ++n) {
    // A null doc, for slots past the open documents, writes an empty value and so clears entries
    // left from an earlier run.
    const TStageData* doc = documents_.At(n - 1);
    ini_->WriteString(kGeneralSection, LastFileKey(n), doc ? QuotedIfNeeded(doc->FileName) : "");
  }
}

void TAppCore::StartEngine() {
  Engine().Start();
  // The poll goes out right after the start so that nodes answer at once.
  Engine().SendPoll();
}

void TAppCore::StopInput() {
  road_->DisablePorts();
  // The sleep blocks the calling thread for kEngineWindDown.
  std::this_thread::sleep_for(kEngineWindDown);
  Engine().Terminate();
  if (com1_) com1_->Close();
}

void TAppCore::OpenCom1() {
  // Resetting closes the old port first, so reopening never holds two handles.
  com1_.reset();
  if (!env_->UseCom1Switch) return;
  // The setup's factory takes precedence over the serial driver; a factory that returns null
  // leaves the switch off.
  com1_ = setup_.MakeModemLines ? setup_.MakeModemLines() : std::make_unique<SerialModemLines>();
  if (!com1_) return;
  const std::string device = ini_->ReadString(kGeneralSection, "Com1Device", kDefaultCom1Device);
  // RTS is raised only after a successful open; a failed open keeps com1_, and Com1Open then
  // reports false through IsOpen.
  if (com1_->Open(device)) com1_->RaiseRts();
}

int TAppCore::Com1Selection() {
  if (!Com1Open()) return -1;
  ModemStatus status;
  // A failed read or an unchanged status returns -1 without updating lastModemStatus_; while CTS
  // stays on, later calls see no change, so the choice fires once.
  if (!com1_->ReadStatus(status) || status == lastModemStatus_) return -1;
  lastModemStatus_ = status;
  // The lines are tested in a fixed order, so with CTS and RING both on the result is 0.
  return status.Cts ? 0 : status.Dsr ? 1 : status.Ring ? 2 : status.Rlsd ? 3 : -1;
}

bool TAppCore::UpdateCurrentLights() {
  // Held for the whole update so the engine thread cannot write levels while they are carried into
  // the lights.
  std::lock_guard lock(documents_.LevelLock);
  TStageData* doc = documents_.Current();
  if (!doc) return false;
  const uint64_t serial = documents_.CurrentSerial();
  // The work is skipped when the document serial, its LevelChanges count and the stale mark all
  // match the last run; lightsStale_ starts true, so the first call always runs.
  if (!lightsStale_ && serial == shownSerial_ && doc->LevelChanges == shownChanges_) return false;
  UpdateLights(*doc);
  shownSerial_ = serial;
  shownChanges_ = doc->LevelChanges;
  lightsStale_ = false;
  return true;
}

void TAppCore::ApplyPresentationSettings() {
  PresentationSettings() = PresentationSettingsOf(*env_);
}

// Every address goes into the settings record, but only ports the engine has (InCount) take it at
// once; RematchNodes then refreshes the node matches.
void TAppCore::SetInputPortAddresses(const std::array<int32_t, kInputPortCount>& addresses) {
  TArtnetThread& engine = Engine();
  for (int i = 0; i < kInputPortCount; ++i) {
    env_->RxUniverse[static_cast<size_t>(i)] = addresses[static_cast<size_t>(i)];
    if (i < engine.InCount()) engine.InAddr[i] = addresses[static_cast<size_t>(i)];
  }
  engine.RematchNodes();
}

void TAppCore::ScanNodes() {
  TArtnetThread& engine = Engine();
  // NodesChanged makes whoever lists the nodes show the emptied table before any reply comes in.
  engine.ClearNodes();
  engine.NodesChanged = true;
  engine.SendPoll();
}

std::vector<NetInterface> TAppCore::HostInterfaces() const {
  std::vector<NetInterface> interfaces;
  // The setup's reader, when given, replaces the host's real interface list.
  if (setup_.Artnet.ReadInterfaces) {
    setup_.Artnet.ReadInterfaces(interfaces);
  } else {
    ReadNetInterfaces(interfaces);
  }
  return interfaces;
}

ArtnetOptions TAppCore::EngineOptions() const {
  return WithNetworkChoices(setup_.Artnet, setup_.ArtnetBindFixed, setup_.ArtnetDestFixed,
                            env_->ArtNetBind, env_->ArtNetDest, HostInterfaces());
}

bool TAppCore::BindChosenInSettings() const {
  uint32_t address = 0;
  return !setup_.ArtnetBindFixed && ParseIpv4(env_->ArtNetBind, address) && address != 0;
}

bool TAppCore::RestartEngine(std::string* problem) {
  // Read before the replacement, because the new engine starts stopped.
  const bool running = Engine().Running();
  road_->RestartEngine(EngineOptions());
  TArtnetThread& engine = Engine();
  engine.SetNodeNames(kNodeName, kNodeName);
  // The new engine's node table is empty; whoever lists it shows that.
  engine.NodesChanged = true;
  // The warning about a missing 2.x.x.x address was given at start-up; here the user
  // is choosing the network and sees where the engine listens.
  engine.Message.clear();
  if (running) StartEngine();
  // Ready is checked after the optional start; on failure the socket error goes to `problem` and
  // the core keeps the engine that cannot receive.
  if (!engine.Ready()) {
    if (problem) *problem = engine.SocketError();
    return false;
  }
  return true;
}

}  // namespace lumaplot
