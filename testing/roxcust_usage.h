// The usage text roxcust prints for -h, /? and --help, in UTF-8, as the
// end-to-end tests expect it whole.
#ifndef TESTING_ROXCUST_USAGE_H_
#define TESTING_ROXCUST_USAGE_H_

namespace customizer {

inline constexpr char kRoxcustUsage[] =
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

}  // namespace customizer

#endif  // TESTING_ROXCUST_USAGE_H_
