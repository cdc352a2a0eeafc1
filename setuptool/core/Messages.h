#pragma once

// Every text the setup tool shows, exactly as the players of the Windows tool saw them.
namespace tunecask::text {

inline constexpr const char* kApplicationTitle = "Melodrop";
inline constexpr const char* kMissingFolder = "mp3_fileフォルダが見つかりません";
inline constexpr const char* kNoSongs = "曲が有りません";
inline constexpr const char* kNoSpace1 = "空き容量が足りません。最低６０メガの空き容量が必要です";
inline constexpr const char* kNoSpace2 = "ＨＤの不必要なファイルを解除して、実行し直してください";
inline constexpr const char* kForcedExit = "エラーが出たため、強制終了いたします";
inline constexpr const char* kRenameError1 = "実行ファイルをリネームする時点でエラーが発動しました";
inline constexpr const char* kRenameError2 = "ゲーム制作者に問い合わせてください。";
inline constexpr const char* kSetupComplete = "音楽SetUpが完了しました。";
inline constexpr const char* kStartingGame = "ゲームを起動します";
inline constexpr const char* kStartError =
    "エラー発生。ゲーム制作者に音楽セットアップ終了後にゲーム自動起動できないと報告しましょう";
inline constexpr const char* kEnjoy = "ではゲームをお楽しみください";
inline constexpr const char* kCloseQuestion = "セットアップ中ですが強制終了しますか？";
inline constexpr const char* kCloseYes = "ゲームを遊ぶためにもう一度セットアップしてくださいね♪";
inline constexpr const char* kCloseNo = "セットアップに戻りマース♪";

inline constexpr const char* kDriveSuffix = "ドライブには";
inline constexpr const char* kFreeSpaceSuffix = "Ｍバイトの空き容量が有ります ";
inline constexpr const char* kRequiredPrefix = "必要容量　約";
inline constexpr const char* kRequiredSuffix = "メガ";
inline constexpr const char* kRequiredInitial = "必要容量　約？メガ";
inline constexpr const char* kFinishedCaption = "セットアップ終了";
inline constexpr const char* kFinishedCount = "終了";
inline constexpr const char* kCountBefore = "後";
inline constexpr const char* kCountAfter = "曲です";
inline constexpr const char* kStartCaption = "Melodrop Start";
// Ours: a folder of the settings leads outside the tool folder.
inline constexpr const char* kOutsideFolder =
    "ツールのフォルダの外を指しています。ツールのフォルダの中の名前だけが使えます";
// Ours: a WAVE file could not be moved where the game expects it.
inline constexpr const char* kMoveError = "WAVEファイルを移動できませんでした: ";

} // namespace tunecask::text
