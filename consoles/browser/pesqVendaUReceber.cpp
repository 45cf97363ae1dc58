// The browser's hand-over to the receivables of a row: it collects the row and the station, asks
// the 365-day question and shows what the pass reports.
#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaLinhas.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <optional>

namespace {

// Runs the receivables and daily-charge passes from the grid, started by hand or by the timer. The
// methods here gather rows, station data and clock, hand them to PesqVendaReceber or
// PesqVendaRules, and choose whether a message goes to a dialog or to an error file. SomenteUm
// with ReferenciaSalva and ItemSalvo narrows a pass to one row, while AtualizandoDiarias marks a
// run that must not wait for an answer. The daily-charge pass reads these members, so they have to
// be set before it starts.
QString Texto(TQuery* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// The daily-charge pass runs unattended: its refusals are filed as the screen errors are.
void ArquivaErro(const QString& form, const QString& mensagem)
{
    namespace R = PrincipalServicesRules;
    try {
        const rtl::TDateTime now = rtl::Now();
        QString path = win::MapFileForWriting(R::ErrorFileName(form, now));
        // The plain name is tried first; while the name is taken, the numbers 2, 3 and so on up to
        // 99 follow. All names use the same moment in now.
        for (int n = 2; QFile::exists(path) && n < 100; ++n)
            path = win::MapFileForWriting(R::ErrorFileName(form, now, n));
        rtl::SaveToFile(R::ErrorFileLines(form, mensagem), path);
    } catch (...) {
        // No error file can be written: nowhere is left to tell.
    }
}

} // namespace

PesqVendaReceber::TLinha TpesqVendaF::LinhaReceber() const { return PesqVendaLinhas::LinhaReceber(*qryLocaliza); }

PesqVendaReceber::TContexto TpesqVendaF::ContextoReceber() const
{
    PesqVendaReceber::TContexto c;
    c.Ramo = Ramo;
    c.SegundaLinha = SegundaLinha;
    // Relogio, when set, replaces the system clock, so a pass can be run for a chosen day.
    c.Hoje = Relogio ? Relogio().date() : QDate::currentDate();
    if (dadosF) {
        c.MesaPorCaixa = dadosF->TablesPerRegister;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            c.EcfCodigo = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        c.Usuario = dadosF->UserCode;
    }
    // The pass calls this back while it is running. Any answer other than mrYes counts as no.
    c.Pergunta = [](const QString& texto) {
        return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QString::fromUtf8(PesqVendaReceber::TituloPergunta),
                          {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
    };
    return c;
}

void TpesqVendaF::Receber()
{
    const PesqVendaReceber::TContexto c = ContextoReceber();
    const PesqVendaReceber::TResultado r = PesqVendaReceber::Receber(*db_, LinhaReceber(), c);
    if (r.Aviso.isEmpty()) return;
    // ReceberAutomatico is set by AtualizarDiarias for the length of an unattended pass, where a
    // dialog would block with nobody there to close it.
    if (ReceberAutomatico) ArquivaErro(FormName(), r.Aviso);
    else MessageDlg(r.Aviso, mtWarning, {mbOK});
}

void TpesqVendaF::AtualizaUm()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || Texto(qryLocaliza, "REFERENCIA").isEmpty()) return;
    ShowWait(QStringLiteral("Processando Dados..."));
    SomenteUm = true;
    ReferenciaSalva = Texto(qryLocaliza, "REFERENCIA");
    ItemSalvo = Texto(qryLocaliza, "COD_VENDAITEM");
    try {
        // An open document's daily charges run Receber for its rental lines themselves.
        if (Texto(qryLocaliza, "BO_ORCAMENTO") != QLatin1String("N")) btnAtualizarDiarias->Click();
        else Receber();
    } catch (...) {
        SomenteUm = false;
        ReferenciaSalva.clear();
        ItemSalvo.clear();
        HideWait();
        throw;
    }
    SomenteUm = false;
    // Local copies keep the keys for the Locate below, whatever the search does to the members or
    // to the query's current row.
    const QString referencia = ReferenciaSalva, item = ItemSalvo;
    ExecutaPesquisa();
    if (qryLocaliza->Active())
        qryLocaliza->Locate(
            QStringLiteral("REFERENCIA;COD_VENDAITEM"),
            QVariantList{referencia.toLongLong(), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
    ReferenciaSalva.clear();
    ItemSalvo.clear();
    HideWait();
}

std::vector<PesqVendaRules::TLinhaPasso> TpesqVendaF::LinhasDiarias() const
{
    return PesqVendaLinhas::LinhasDiarias(*qryLocaliza);
}

void TpesqVendaF::AtualizarDiarias()
{
    namespace R = PesqVendaRules;
    if (AtualizandoDiarias) EscDoTimer();
    const R::TModo modo = Modo();
    const std::optional<QTime> vence = R::HoraDiaria(Empresa("EMPRESA_HR_VENC_DIARIA"));
    const std::optional<QTime> limite = R::HoraDiaria(Empresa("EMPRESA_LIMITE_DIARIA"));
    // The hotel count needs both hours: say so before the pass rather than fail at its first row.
    if (modo == R::TModo::Hotel && (!vence || !limite)) {
        if (AtualizandoDiarias) ArquivaErro(FormName(), R::MsgVencimentoDiaria());
        else
            MessageDlg(R::MsgVencimentoDiaria(), mtWarning, {mbOK}, QStringLiteral("Atenção"),
                       {{mbOK, QStringLiteral("&OK")}});
        SomenteUm = false;
        return;
    }
    // A run by hand is always forced. A timer run keeps whatever ForcarDiarias already holds, such
    // as the mark left by DesfazerTroca1Click; it is cleared after the pass.
    if (!AtualizandoDiarias) ForcarDiarias = true;
    R::TPassoDiarias p;
    p.Ramo = Ramo;
    p.Agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    // Outside the hotel mode an hour may be missing, and then midnight stands in for it. The hotel
    // mode has already returned above in that case.
    p.Vencimento = vence.value_or(QTime(0, 0));
    p.Limite = limite.value_or(QTime(0, 0));
    p.DiariaExtra = rtl::Currency(Empresa("EMPRESA_DIARIAEXTRA").toDouble());
    p.CaminhoCentral = Empresa("EMPRESA_CAMINHO_CENTRAL");
    p.Forcar = ForcarDiarias;
    // An empty item becomes 1: with "1520" and "" the pair is (1520, 1), with "1520" and "7" it is
    // (1520, 7).
    if (SomenteUm) p.SomenteUm = std::make_pair(ReferenciaSalva.toInt(), ItemSalvo.isEmpty() ? 1 : ItemSalvo.toInt());
    // The pending entry change goes along only with a one-row pass. It is kept until a pass
    // reports TrocaFeita, so a pass that didn't apply it leaves it for another try.
    if (SomenteUm && TrocaEntrada) p.Troca = TrocaEntrada;
    p.Receber = ContextoReceber();
    // Unattended, every question is answered yes, replacing the dialog that ContextoReceber put
    // in.
    if (AtualizandoDiarias) p.Receber.Pergunta = [](const QString&) { return true; };

    const bool automatico = ReceberAutomatico;
    ReceberAutomatico = AtualizandoDiarias;
    UltimoPasso = R::SomaVenda(*db_, LinhasDiarias(), p);
    ReceberAutomatico = automatico;
    ForcarDiarias = false;
    SomenteUm = false;
    if (UltimoPasso.TrocaFeita) TrocaEntrada.reset();
    if (const QString m = UltimoPasso.Mensagem(); !m.isEmpty()) {
        if (AtualizandoDiarias) ArquivaErro(FormName(), m);
        else MessageDlg(m, UltimoPasso.Erro.isEmpty() ? mtInformation : mtError, {mbOK});
    }
    AbreUnidades();
    ExecutaPesquisa();
}

void TpesqVendaF::AtualiDiariasTimer()
{
    namespace R = PesqVendaRules;
    if (Application->ActiveForm() != this || !Filtros->Escolhida(1)) return;
    const R::TModo modo = Modo();
    if (modo != R::TModo::Hotel && modo != R::TModo::Locacao) return;
    const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    const std::optional<QTime> limite = R::HoraDiaria(Empresa("EMPRESA_LIMITE_DIARIA"));
    if (modo == R::TModo::Hotel && !limite) {
        // The timer is stopped before the message, or it would go on firing while the dialog is
        // open and repeat the warning afterwards.
        TimerDiarias->SetEnabled(false);
        MessageDlg(R::MsgVencimentoDiaria(), mtWarning, {mbOK}, QStringLiteral("Atenção"),
                   {{mbOK, QStringLiteral("&OK")}});
        return;
    }
    // The flag is set around the click so that AtualizarDiarias files its messages instead of
    // showing them. Both paths out reset it, since a leftover flag would make later runs by hand
    // silent.
    auto roda = [this] {
        edtPesquisa->Clear();
        AtualizandoDiarias = true;
        try {
            btnAtualizarDiarias->Click();
        } catch (...) {
            AtualizandoDiarias = false;
            SomenteUm = false;
            throw;
        }
        AtualizandoDiarias = false;
        SomenteUm = false;
    };
    // Only the station whose conditional update took the marker runs the pass.
    if (R::TomaDiaDiaria(*db_, agora.date())) roda();
    // The hotel mode has a second marker for the time after midday, so one tick can run two passes
    // if both are still free. The mode test comes first because limite may be empty in the rental
    // mode.
    if (modo == R::TModo::Hotel && R::PassouMeioDia(agora, *limite) && R::TomaMeioDiaDiaria(*db_, agora.date())) roda();
}
