/*
 * Shows the result of a workbook reading in three read-only memos and, on request, writes its
 * ready lines to the database. SetAnalysis keeps a copy of the analysis and fills the memos;
 * FlatButton1Click works from that copy and not from the memo text. PisCofinsMode picks both the
 * rule function and the closing message, so it has to match the kind of lines before the button is
 * pressed.
 */
#include "fiscal/books/tax/cadAnaliseNCMFU.h"

#include "core/DadosU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace R = cadTributacaoRules;

namespace {

const QString kMessageCaption = QStringLiteral("ATENÇÃO");

TMemo* List(QWidget* parent, const char* name, const QString& caption, int left)
{
    vcl::MakeLabel(parent, caption, {left, 8, 300, 18});
    auto* m = vcl::Make<TMemo>(parent, QLatin1String(name), {left, 28, 300, 420});
    m->SetReadOnly(true);
    // Without wrapping, a long line stays on one row and the rows can be counted against the line
    // number in an error message.
    m->SetWordWrap(false);
    m->SetScrollBars(ssBoth);
    return m;
}

} // namespace

TcadAnaliseNCMF::TcadAnaliseNCMF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAnaliseNCMF"));
    SetCaption(QStringLiteral("Analise de NCMs"));
    SetClientSize(932, 512);
    SetPosition(poScreenCenter);
    FlatMemo1 = List(this, "FlatMemo1", QStringLiteral("Não Alterados"), 8);
    FlatMemo2 = List(this, "FlatMemo2", QStringLiteral("Inválidos"), 316);
    FlatMemo3 = List(this, "FlatMemo3", QStringLiteral("Prontos p/ Atualizar"), 624);
    suiProgressBar1 = vcl::Make<TProgressBar>(this, QStringLiteral("suiProgressBar1"), {8, 464, 600, 24});
    suiProgressBar1->SetVisible(false);
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Atualizar NCMs"), {744, 458, 180, 36});
    FlatButton1->OnClick = [this](TObject*) { FlatButton1Click(); };
}

TcadAnaliseNCMF::~TcadAnaliseNCMF() = default;

void TcadAnaliseNCMF::SetAnalysis(const R::TAnalysis& analysis)
{
    analysis_ = analysis;
    FlatMemo1->SetText(R::MemoText(analysis_.Unchanged));
    FlatMemo2->SetText(R::MemoText(analysis_.Invalid));
    FlatMemo3->SetText(R::MemoText(analysis_.Ready));
}

void TcadAnaliseNCMF::FlatButton1Click()
{
    const QList<R::TLine>& ready = analysis_.Ready;
    suiProgressBar1->SetMin(0);
    // At least 1, so that an empty ready list still gives the bar a range from 0 to 1.
    suiProgressBar1->SetMax(std::max(1, int(ready.size())));
    suiProgressBar1->SetPosition(0);
    suiProgressBar1->SetVisible(true);
    auto progress = [this](int done) {
        suiProgressBar1->SetPosition(done);
        // The update runs inside this click, so the messages are processed by hand for the bar to
        // repaint between lines.
        Application->ProcessMessages();
    };
    // A line that cannot be read stops the update before anything is written; the screen stays
    // so that the sheet can be mended and read again.
    try {
        if (PisCofinsMode) R::ApplyPisCofinsLines(*db_, ready, progress);
        else R::ApplyProductLines(*db_, ready, progress);
    } catch (const rtl::EConvertError& e) {
        suiProgressBar1->SetVisible(false);
        MessageDlg(e.Message(), mtError, {mbOK}, kMessageCaption);
        return;
    }
    // Fills the bar also when no line was ready and the callback never ran.
    suiProgressBar1->SetPosition(suiProgressBar1->Max());
    MessageDlg(PisCofinsMode ? QStringLiteral("PIS/COFINS configurado com sucesso!")
                             : QStringLiteral("NCMs atualizados com sucesso!"),
               mtWarning, {mbOK}, kMessageCaption);
    Close();
}
