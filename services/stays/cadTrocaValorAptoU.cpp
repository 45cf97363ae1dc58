#include "services/stays/cadTrocaValorAptoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StaysHandover.h"

namespace {

namespace TrocaValorR = cadTrocaValorAptoRules;

const QString kTrocaValorFmt = QStringLiteral("dd/MM/yyyy HH:mm");

void TrocaValorDigitos(TObject*, QChar& k)
{
    if (!k.isDigit() && k != QChar(8) && k != QChar(13)) k = QChar();
}

rtl::Currency TrocaValorMoeda(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    rtl::Currency v;
    if (!rtl::TryStrToCurr(t, v)) return {};
    return rtl::RoundCents(v);
}

QTime TrocaValorHora(const QString& texto)
{
    const QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("HH:mm"));
    return t.isValid() ? t : QTime(0, 0);
}

} // namespace

TcadTrocaValorAptoF::TcadTrocaValorAptoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadTrocaValorAptoF"));
    SetCaption(QStringLiteral("Padrão"));
    SetPosition(poScreenCenter);
    auto edit = [this](const char* nome, int x, int y, int w) {
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(nome));
        e->SetBounds(x, y, w, 26);
        return e;
    };
    vcl::MakeLabel(this, QStringLiteral("Data/Hora Transação:"), {16, 16, 150, 20});
    edtDataHora = new TMaskEdit(this);
    edtDataHora->SetName(QStringLiteral("edtDataHora"));
    edtDataHora->SetEditMask(QStringLiteral("!99/99/9999 99:99;1;_"));
    edtDataHora->SetBounds(170, 12, 140, 26);
    vcl::MakeLabel(this, QStringLiteral("Valores Atuais"), {16, 50, 150, 20});
    vcl::MakeLabel(this, QStringLiteral("Diária"), {16, 72, 100, 18});
    vcl::MakeLabel(this, QStringLiteral("Apto"), {130, 72, 60, 18});
    vcl::MakeLabel(this, QStringLiteral("Pessoas"), {200, 72, 60, 18});
    vcl::MakeLabel(this, QStringLiteral("Qtde diárias"), {280, 72, 90, 18});
    lblValorAtual = vcl::MakeLabel(this, QString(), {16, 92, 100, 20});
    lblAptoAtual = vcl::MakeLabel(this, QString(), {130, 92, 60, 20});
    lblPessoasAtual = vcl::MakeLabel(this, QString(), {200, 92, 60, 20});
    edtQtdeDiarias = edit("edtQtdeDiarias", 280, 90, 70);
    vcl::MakeLabel(this, QStringLiteral("Novos Valores"), {16, 126, 150, 20});
    edtNovoValor = edit("edtNovoValor", 16, 148, 100);
    edtNovoApto = edit("edtNovoApto", 130, 148, 60);
    edtNovasPessoas = edit("edtNovasPessoas", 200, 148, 60);
    rgTipo = new TRadioGroup(this);
    rgTipo->SetName(QStringLiteral("rgTipo"));
    rgTipo->SetCaption(QStringLiteral("Tipo Movimento"));
    rgTipo->SetBounds(16, 186, 250, 100);
    rgTipo->Items().Add(QStringLiteral("Entrada / Saída de Hóspede"));
    rgTipo->Items().Add(QStringLiteral("Adicionar novo Apartamento"));
    rgTipo->Items().Add(QStringLiteral("Corrigir"));
    lblTipo = vcl::MakeLabel(this, QString(), {272, 200, 380, 40});
    btnRealizar = new TButton(this);
    btnRealizar->SetName(QStringLiteral("btnRealizar"));
    btnRealizar->SetCaption(QStringLiteral("&Realizar alterações"));
    btnRealizar->SetBounds(470, 252, 180, 34);

    edtNovoApto->OnKeyPress = TrocaValorDigitos;
    edtNovasPessoas->OnKeyPress = TrocaValorDigitos;
    edtQtdeDiarias->OnKeyPress = TrocaValorDigitos;
    edtNovoApto->OnExit = [this](TObject*) {
        const QString t = edtNovoApto->Text().trimmed();
        if (!t.isEmpty()) edtNovoApto->SetText(TrocaValorR::RoomText(t.toInt()));
    };
    edtQtdeDiarias->OnExit = [this](TObject*) {
        bool ok = false;
        const int typed = edtQtdeDiarias->Text().trimmed().toInt(&ok);
        if (!ok) return;
        edtDataHora->SetText(TrocaValorR::TransactionMoment(qtdeLembrada_, typed, Now()).toString(kTrocaValorFmt));
    };
    rgTipo->OnClick = [this](TObject* s) { rgTipoClick(s); };
    btnRealizar->OnClick = [this](TObject* s) { btnRealizarClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    SetClientSize(668, 302);
    DoCreate();
}

void TcadTrocaValorAptoF::Editavel(TEdit* e, bool on)
{
    e->SetReadOnly(!on);
    e->SetTabStop(on);
    e->SetColor(on ? clLime : clWindow);
}

void TcadTrocaValorAptoF::FormShow(TObject*)
{
    Changed = false;
    const QDateTime agora = Now();
    edtDataHora->SetText(agora.toString(kTrocaValorFmt));
    const StaysScreens::TStayChange& h = StaysScreens::StayChange();
    if (!Recompute.PostCalls) Recompute.PostCalls = h.PostCalls;
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active()) {
        Recompute.Due =
            TrocaValorHora(dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_HR_VENC_DIARIA"))->AsString());
        Recompute.Tolerance =
            TrocaValorHora(dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_LIMITE_DIARIA"))->AsString());
    }
    atual_ = db_ ? TrocaValorR::CurrentLine(*db_, h.Sale) : std::nullopt;
    const TrocaValorR::TCurrentLine l = atual_.value_or(TrocaValorR::TCurrentLine{});
    lblValorAtual->SetCaption(TrocaValorR::RateText(l.Rate));
    lblAptoAtual->SetCaption(TrocaValorR::RoomText(l.Room));
    lblPessoasAtual->SetCaption(TrocaValorR::GuestsText(l.Guests));
    qtdeLembrada_ = int(qRound64(l.Qtde));
    edtQtdeDiarias->SetText(QString::number(qtdeLembrada_));
    edtNovoValor->SetText(TrocaValorR::RateText(l.Rate));
    edtNovoApto->SetText(TrocaValorR::RoomText(l.Room));
    edtNovasPessoas->SetText(TrocaValorR::GuestsText(l.Guests));
    for (TEdit* e : {edtQtdeDiarias, edtNovoApto}) Editavel(e, false);
    for (TEdit* e : {edtNovoValor, edtNovasPessoas}) Editavel(e, true);
    edtDataHora->SetReadOnly(true);
    btnRealizar->SetEnabled(atual_.has_value());
}

void TcadTrocaValorAptoF::rgTipoClick(TObject*)
{
    if (!atual_) return;
    const TrocaValorR::TCurrentLine& l = *atual_;
    switch (rgTipo->ItemIndex()) {
    case 0:
        lblTipo->SetCaption(QStringLiteral("<-  Inicia nova cobrança no mesmo apartamento"));
        Editavel(edtQtdeDiarias, true);
        edtDataHora->SetReadOnly(false);
        edtDataHora->SetColor(clLime);
        Editavel(edtNovoApto, false);
        edtNovoApto->SetText(TrocaValorR::RoomText(l.Room));
        edtNovasPessoas->Clear();
        edtNovoValor->Clear();
        break;
    case 1:
        lblTipo->SetCaption(QStringLiteral("<-  Inicia nova cobrança em outro apartamento"));
        Editavel(edtQtdeDiarias, true);
        edtDataHora->SetReadOnly(true);
        edtDataHora->SetColor(clWindow);
        Editavel(edtNovoApto, true);
        edtNovoApto->Clear();
        edtNovasPessoas->Clear();
        edtNovoValor->Clear();
        break;
    case 2:
        lblTipo->SetCaption(QStringLiteral("<-  Altera o valor da diária ou número do apto hospedado"));
        Editavel(edtQtdeDiarias, false);
        edtDataHora->SetReadOnly(true);
        edtDataHora->SetColor(clWindow);
        Editavel(edtNovoApto, true);
        edtNovoApto->SetText(TrocaValorR::RoomText(l.Room));
        edtNovasPessoas->SetText(TrocaValorR::GuestsText(l.Guests));
        edtNovoValor->SetText(TrocaValorR::RateText(l.Rate));
        break;
    default: return;
    }
    if (edtNovasPessoas->CanFocus()) edtNovasPessoas->SetFocus();
}

void TcadTrocaValorAptoF::btnRealizarClick(TObject*)
{
    if (!atual_ || rgTipo->ItemIndex() < 0) return;
    TrocaValorR::TChange c;
    c.Kind = static_cast<TrocaValorR::TKind>(rgTipo->ItemIndex());
    c.RoomText = edtNovoApto->Text();
    bool ok = false;
    const int pessoas = edtNovasPessoas->Text().trimmed().toInt(&ok);
    if (ok && pessoas > 0) c.Guests = pessoas;
    c.Rate = TrocaValorMoeda(edtNovoValor->Text());
    c.Now = Now();
    c.When = QDateTime::fromString(edtDataHora->Text().trimmed(), kTrocaValorFmt);
    if (!c.When.isValid()) {
        // A moment that does not read is refused, never replaced by now.
        MessageDlg(QStringLiteral("Data/Hora da transação inválida! Informe no formato DD/MM/AAAA HH:MM."),
                   mtInformation, {mbOK}, QStringLiteral("Informação"));
        if (edtDataHora->CanFocus()) edtDataHora->SetFocus();
        return;
    }
    c.User = dadosF ? dadosF->UserCode : 0;
    const QString recusa = TrocaValorR::Apply(*db_, *atual_, c, Recompute);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtInformation, {mbOK}, QStringLiteral("Informação"));
        return;
    }
    Changed = true;
    MessageDlg(QStringLiteral("Alterações realizadas com sucesso!"), mtInformation, {mbOK},
               QStringLiteral("Informação"));
    SetModalResult(mrOk);
}
