/*
 * Names the bank file's chunk tags, one constexpr ChunkId per tag, built by chunkId at compile
 * time. Every tag is four characters, and three-letter names are padded with a trailing space, as
 * in "FEV ", "BUS " and "WAV ". Most object kinds come as a triple of ids named List, item and
 * Body. A few tags stand alone with no partner.
 */
#pragma once

#include "soundbank/ChunkHeader.h"

namespace soundkit {
namespace studio {
namespace chunks {

// readBankForm opens the form with this id before it reads the project.
constexpr ChunkId kFormType = chunkId("FEV ");
constexpr ChunkId kFormat = chunkId("FMT ");
constexpr ChunkId kListCount = chunkId("LCNT");
constexpr ChunkId kProject = chunkId("PROJ");
// BankModel keeps this chunk's values at the top of the model, and the bank's GUID is held as its
// id.
constexpr ChunkId kBankInfo = chunkId("BNKI");
constexpr ChunkId kProperties = chunkId("PRPS");
constexpr ChunkId kProperty = chunkId("PROP");
constexpr ChunkId kOldSubList = chunkId("SUBS");
// These three are the tags that BankModel's comments give for its soundData, pathTable and
// stringTableBlock members.
constexpr ChunkId kSoundDataTable = chunkId("SNDH");
constexpr ChunkId kStringTableData = chunkId("STDT");
constexpr ChunkId kStringTableBlock = chunkId("STBL");

// Buses, VCAs and snapshots.
constexpr ChunkId kInputBusList = chunkId("IBSS");
// Each of the four bus kinds has its own list, item and body ids, matching BankModel's four bus
// arrays.
constexpr ChunkId kInputBus = chunkId("IBUS");
constexpr ChunkId kInputBusBody = chunkId("IBSB");
constexpr ChunkId kGroupBusList = chunkId("GBSS");
constexpr ChunkId kGroupBus = chunkId("GBUS");
constexpr ChunkId kGroupBusBody = chunkId("GBSB");
constexpr ChunkId kReturnBusList = chunkId("RBSS");
constexpr ChunkId kReturnBus = chunkId("RBUS");
constexpr ChunkId kReturnBusBody = chunkId("RBSB");
constexpr ChunkId kMasterBusList = chunkId("MBSS");
constexpr ChunkId kMasterBus = chunkId("MBUS");
constexpr ChunkId kMasterBusBody = chunkId("MBSB");
// kBusCommon, like kInstrumentCommon and kPlaylist further down, has no list or body partner.
constexpr ChunkId kBusCommon = chunkId("BUS ");
constexpr ChunkId kVCAList = chunkId("VCAS");
// VCAs and snapshots follow the same triple pattern as the buses.
constexpr ChunkId kVCA = chunkId("VCA ");
constexpr ChunkId kVCABody = chunkId("VCAB");
constexpr ChunkId kSnapshotList = chunkId("SNAS");
constexpr ChunkId kSnapshot = chunkId("SNAP");
constexpr ChunkId kSnapshotBody = chunkId("SNAB");

// Effects.
constexpr ChunkId kBuiltinEffectList = chunkId("BEFX");
// Built-in, plugin and send effects each take a full triple.
constexpr ChunkId kBuiltinEffect = chunkId("BEFF");
constexpr ChunkId kBuiltinEffectBody = chunkId("BEFB");
constexpr ChunkId kPluginEffectList = chunkId("PEFX");
constexpr ChunkId kPluginEffect = chunkId("PEFF");
constexpr ChunkId kPluginEffectBody = chunkId("PEFB");
constexpr ChunkId kSendEffectList = chunkId("SEFX");
constexpr ChunkId kSendEffect = chunkId("SEFF");
constexpr ChunkId kSendEffectBody = chunkId("SEFB");
// SCEF effects come as a list id and an item id only; kEffectParameters is a single tag.
constexpr ChunkId kSCEFEffectList = chunkId("SCFX");
constexpr ChunkId kSCEFEffect = chunkId("SCEF");
constexpr ChunkId kEffectParameters = chunkId("PMEF");

// Events, timelines and transitions.
constexpr ChunkId kEventList = chunkId("EVTS");
constexpr ChunkId kEvent = chunkId("EVNT");
constexpr ChunkId kEventBody = chunkId("EVTB");
constexpr ChunkId kTimelineList = chunkId("TLNS");
constexpr ChunkId kTimeline = chunkId("TMLN");
constexpr ChunkId kTimelineBody = chunkId("TLNB");
constexpr ChunkId kTransitionList = chunkId("TRNS");
// Transitions add kTransitionTimeline to the usual triple, and kControlGuids stands alone.
constexpr ChunkId kTransition = chunkId("TRAN");
constexpr ChunkId kTransitionBody = chunkId("TRNB");
constexpr ChunkId kTransitionTimeline = chunkId("TRTL");
constexpr ChunkId kControlGuids = chunkId("CTRO");

// Parameters, controllers, curves, mappings and modulators.
constexpr ChunkId kPMLOList = chunkId("PMLS");
// PMLO and parameter groups take full triples.
constexpr ChunkId kPMLO = chunkId("PMLO");
constexpr ChunkId kPMLOBody = chunkId("PMLB");
constexpr ChunkId kParameterList = chunkId("PRMS");
constexpr ChunkId kParameter = chunkId("PARM");
constexpr ChunkId kParameterBody = chunkId("PRMB");
constexpr ChunkId kControllerList = chunkId("CTRS");
// Controllers, curves, mappings and modulators have list and item ids but no body id, unlike the
// groups above them.
constexpr ChunkId kController = chunkId("CTRL");
constexpr ChunkId kCurveList = chunkId("CRVS");
constexpr ChunkId kCurve = chunkId("CURV");
constexpr ChunkId kMappingList = chunkId("MPGS");
constexpr ChunkId kMapping = chunkId("MAP ");
constexpr ChunkId kModulatorList = chunkId("MODS");
constexpr ChunkId kModulator = chunkId("MODU");

// Instruments and waveforms.
constexpr ChunkId kMultiInstrumentList = chunkId("MUIS");
// Each of the six instrument kinds takes a full list, item and body triple.
constexpr ChunkId kMultiInstrument = chunkId("MUIT");
constexpr ChunkId kMultiInstrumentBody = chunkId("MUIB");
constexpr ChunkId kSPITInstrumentList = chunkId("SPIS");
constexpr ChunkId kSPITInstrument = chunkId("SPIT");
constexpr ChunkId kSPITInstrumentBody = chunkId("SPIB");
constexpr ChunkId kProgrammerInstrumentList = chunkId("PRIS");
constexpr ChunkId kProgrammerInstrument = chunkId("PRIT");
constexpr ChunkId kProgrammerInstrumentBody = chunkId("PRIB");
constexpr ChunkId kEventInstrumentList = chunkId("EVIS");
constexpr ChunkId kEventInstrument = chunkId("EVIT");
constexpr ChunkId kEventInstrumentBody = chunkId("EVIB");
constexpr ChunkId kWaveformInstrumentList = chunkId("WAIS");
constexpr ChunkId kWaveformInstrument = chunkId("WAIT");
constexpr ChunkId kWaveformInstrumentBody = chunkId("WAIB");
constexpr ChunkId kEffectInstrumentList = chunkId("EFIS");
constexpr ChunkId kEffectInstrument = chunkId("EFIT");
constexpr ChunkId kEffectInstrumentBody = chunkId("EFIB");
constexpr ChunkId kPlaylist = chunkId("PLST");
constexpr ChunkId kInstrumentCommon = chunkId("INST");
// Like the controller group, waveforms have only list and item ids.
constexpr ChunkId kWaveformList = chunkId("WAVS");
constexpr ChunkId kWaveform = chunkId("WAV ");

}  // namespace chunks
}  // namespace studio
}  // namespace soundkit
