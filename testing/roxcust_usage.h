// The usage text roxcust prints for -h, /? and --help, in UTF-8, as the
// end-to-end tests expect it whole.
#ifndef TESTING_ROXCUST_USAGE_H_
#define TESTING_ROXCUST_USAGE_H_

#include <string>

namespace customizer {

// The ten lines the tool has always printed, first and unchanged.
inline constexpr char kRoxcustOriginalUsage[] =
    "◆ ROXｶｽﾀﾏｲｽﾞﾌﾟﾛｸﾞﾗﾑ ROXCUST V2.0I ◆\n"
    "Usage : ROXCUST [ｵﾌﾟｼｮﾝ]\n"
    "<ｵﾌﾟｼｮﾝ説明>\n"
    "\t直接CFG１行指定(省略可能…指定時は以下のｵﾌﾟｼｮﾝは一切無効)\n"
    "\t-e<ROX実行ﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.EXE\n"
    "\t-i<ROX.CFGﾌｧｲﾙ名>  ﾃﾞﾌｫﾙﾄ:ROX.CFG\n"
    "\t-h|?: ﾍﾙﾌﾟ表示\n"
    "\t-r  : 定義情報を初期値に戻す(要 -d日付 -t時間ｵﾌﾟｼｮﾝ)\n"
    "\t-d日付:差分の対象となる日付の整数を指定します\n"
    "\t-t時間:差分の対象となる時間の整数を指定します\n";

// The options added since, and what a direct line keeps of the others.
inline constexpr char kRoxcustAddedUsage[] =
    "\t--show [-e] [-o [--force]] [--utf8]: "
    "ROX実行ﾌｧｲﾙの定義情報をCFG形式で表示(-o<ﾌｧｲﾙ名>でﾌｧｲﾙに保存、--utf8でUTF-8)\n"
    "\t--force: --show -o<ﾌｧｲﾙ名>が既にあれば置き換える\n"
    "\t--check [-i]: ROX.CFGﾌｧｲﾙを検査し、効かない行を表示(何も書換えない)\n"
    "\t--keys [ｷｰ名...]: ｷｰとﾘｽﾄの説明(取る値、ほかの値の扱い、初期値)を表示\n"
    "\t--diff: 書換えずに、変わる設定とﾀｲﾑｽﾀﾝﾌﾟを表示(終了ｺｰﾄﾞ 0:変化なし 1:変化あり 2:ｴﾗｰ)\n"
    "\t--time=日時: -rか--stampの日付と時間をYYYY-MM-DDTHH:MM[:SS]で指定(-d -tの代わり)\n"
    "\t--stamp [-e] [-i|--time=]: ROX実行ﾌｧｲﾙのﾀｲﾑｽﾀﾝﾌﾟだけを書換え(定義情報はそのまま)\n"
    "\t--help: ﾍﾙﾌﾟ表示(-h|?と同じ)\n"
    "\t--version: ﾊﾞｰｼﾞｮﾝ表示\n"
    "\t※直接CFG１行指定時も -e -i だけは有効(-d -t は無効、-r は同時に指定不可)\n";

inline const std::string kRoxcustUsage = std::string(kRoxcustOriginalUsage) + kRoxcustAddedUsage;

}  // namespace customizer

#endif  // TESTING_ROXCUST_USAGE_H_
