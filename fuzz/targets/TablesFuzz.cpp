// The static tables as the game loads them from the downloaded archive: the first byte picks the kind
// of table, the rest is its JSON text. A table that does not read is logged and left out.
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "fuzz/FuzzTarget.h"
#include "platform/base/Log.h"

KORVEX_FUZZ_TARGET(tables) {
  static const bool quiet = (engine::Log::SetSink([](const engine::LogRecord&) {}), true);
  static_cast<void>(quiet);
  using Ulmar::Korvex::PlayfabConstants;
  if (size < 1) return 0;
  constexpr int kKinds = static_cast<int>(PlayfabConstants::TitleDataType::MailStatic) + 1;
  const auto kind = static_cast<PlayfabConstants::TitleDataType>(data[0] % kKinds);
  Ulmar::Korvex::StaticData::TitleDataTexts texts;
  texts[kind] = std::string(korvex::fuzz::Text(data + 1, size - 1));
  Ulmar::Korvex::StaticData::PlayfabStaticDataPool pool;
  pool.SetTitleData(texts, 1798761600);  // 2027-01-01
  return 0;
}
