// The console's A4 receipts: the company chooser of a multi-company installation, the
// completeness of a reprint, the fiscal value, the numbering and the receipt generator's fields.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadSelecionaEmpresaU.h"
#include "finance/receivables/ReciboA4Rules.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/receivables/ReciboPersRules.h"
#include "finance/receivables/ReciboRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/relReciboPersBrastemU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/AlteraQuantidadeU.h"

#include <QFileInfo>

namespace {

// The company's own layout: "Proveniente de:" from the rows' items (or the typed text), the amount
// with the interest when charged. The normal and fiscal receipts print the number the rows carry;
// the one-by-one receipt numbers its row when it has none.
bool ReciboPers(TDatabase& db, const TcadConsultaReceberF::TReciboA4& r, const QString& razao, const QString& cidade,
                rtl::TDateTime hoje, const std::function<bool()>& perguntaJuros)
{
    namespace P = ReciboPersRules;
    // Stays empty for the one-by-one receipt, which skips the prompt, and then the text built from
    // the rows is printed. Cancelling the prompt ends the method before anything is numbered.
    QString digitado;
    if (!r.UmAUm && !InputQuery(QStringLiteral("Descrição Personalizada"), QStringLiteral("Proveniente de:"), digitado))
        return false;
    // perguntaJuros runs for the one-by-one receipt alone; the others take the choice already made
    // in CobrarJuros.
    const bool juros = r.UmAUm ? perguntaJuros() : r.CobrarJuros;
    // The column name goes into the SQL as text, which works because it is one of these two
    // literals; the row key is still bound as a parameter.
    const char* const coluna = r.Fiscal ? "RECIBO_FISCAL" : "RECIBO";
    int numero =
        db.QueryValue(
              QStringLiteral("SELECT COALESCE(%1, 0) FROM RECEBER WHERE REC_CODIGO = ?").arg(QLatin1String(coluna)),
              {r.Cursor})
            .toInt();
    // A row that already has a positive number keeps it, so printing it again uses up no new one.
    if (r.UmAUm && numero <= 0 && r.Cursor > 0) {
        ReciboRules::TNumerar n;
        n.Empresa = r.Empresa;
        n.Agora = rtl::Now();
        // With no listed rows handed over, a single entry is built from the current row's key, its
        // other two values left at zero.
        n.Linhas = r.Vistas.isEmpty() ? QList<ReciboRules::TVista>{{r.Cursor, 0, 0}} : r.Vistas;
        // This callback sets the row's collection due date to the same moment as the numbering. It
        // holds n, db and r by reference, so n must not outlive this block.
        n.Antes = [&](int) {
            MoneyRows::Change(db,
                              {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, r.Cursor, MoneyRows::TState::Any,
                               "DT_VENC_COBRANCA"},
                              MoneyRows::TColumns().Set("DT_VENC_COBRANCA", rtl::DateTimeToQDateTime(n.Agora)));
        };
        try {
            numero = ReciboRules::Number(db, n).Numero;
        } catch (const std::exception& e) {
            // Nothing has been printed at this point, so a failed numbering leaves just the
            // message and a false result.
            MessageDlg(QString::fromUtf8(e.what()), mtInformation, {mbOK});
            return false;
        }
    }
    TrelReciboPersBrastemF::TDados d;
    d.Numero = numero;
    d.Proveniente = P::kProveniente;
    // The customer printed is that of the first row found with a nonzero customer code; later rows
    // add their amount and item text but don't change it.
    int cliente = 0;
    for (int c : r.Codigos) {
        const P::TLinha l = P::LeLinha(db, c, r.UmAUm);
        if (l.RecCodigo == 0) continue;
        if (cliente == 0) cliente = l.CodCliente;
        // Interest joins the amount row by row: a debt of 100.00 with 2.50 interest adds 102.50
        // when it is charged and 100.00 when it isn't.
        d.Valor += l.Divida + (juros ? l.VlJuros : rtl::Currency());
        d.Proveniente += P::Item(db, l);
    }
    // Typed text replaces the whole description, the kProveniente opening included; blanks alone
    // count as nothing typed.
    if (!digitado.trimmed().isEmpty()) d.Proveniente = digitado.toUpper();
    d.Cliente = P::Cliente(db, cliente);
    d.DataLinha = P::DataExtenso(cidade, hoje);
    d.RazaoSocial = razao;
    TrelReciboPersBrastemF rel(d);
    rel.CarregaFiguras();
    // A failed preview is reported here and the result is still true, so true doesn't tell the
    // caller that a page was shown.
    if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    return true;
}

} // namespace

// True means go on, false that the user backed out. Where there is nothing to choose, empresa is
// left as it came, so the caller must set it beforehand.
bool TcadConsultaReceberF::EscolheEmpresaRecibo(int preselecionada, int& empresa)
{
    // The existence of the fiscal settings file number 2 is what marks an installation with
    // several companies.
    if (!dadosF || !QFileInfo::exists(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 2))) return true;
    TcadSelecionaEmpresaF chooser(this);
    chooser.CompanyMode = true;
    if (preselecionada > 0) chooser.PreselectedCompany = QString::number(preselecionada);
    chooser.ShowModal();
    if (!chooser.Confirmed || chooser.ChosenCompany <= 0) return false;
    empresa = chooser.ChosenCompany;
    return true;
}

// Runs in a fixed order: reprint check, options, the company's own layout, generator check, fiscal
// value, numbering, printing. Each refusal returns false before a number is given.
bool TcadConsultaReceberF::ReciboA4(const TReciboA4& r)
{
    auto aviso = [](const QString& m) { MessageDlg(m, mtInformation, {mbOK}); };
    // A reprint must cover the whole receipt.
    if (db_->QueryValue(QStringLiteral("SELECT COALESCE(RECIBO, 0) FROM RECEBER WHERE REC_CODIGO = ?"), {r.Cursor})
                .toInt() > 0 &&
        ReciboRules::ReceiptCount(*db_, r.Cursor) != (r.Selecionadas >= 0 ? r.Selecionadas : int(r.Codigos.size()))) {
        // A negative Selecionadas means that the size of Codigos is compared instead. With a
        // receipt of three rows and two selected, 3 differs from 2 and the reprint stops here.
        aviso(ReciboRules::kMesmoRecibo);
        return false;
    }
    ReciboA4Rules::TOpcoes o;
    o.Fiscal = r.Fiscal;
    o.UmAUm = r.UmAUm;
    o.CobrarJuros = r.CobrarJuros;
    o.Fixa = r.Fixa;
    o.Data = r.Data;
    o.Hoje = Hoje != 0 ? Hoje : rtl::Date();
    o.Cursor = r.Cursor;
    const ReciboA4Rules::TEmpresa e = ReciboA4Rules::LeEmpresa(*db_, r.Empresa);
    o.Empresa = e.Razao;
    o.Cidade = e.Cidade;
    o.Ramo = e.Ramo;
    // The company's own layout leaves the method here, so it needs neither the generator nor the
    // fiscal value prompt.
    if (ReciboPersRules::EhDaEmpresa(o.Empresa, ReciboPersRules::Palavra()))
        return ReciboPers(*db_, r, o.Empresa, o.Cidade, o.Hoje, [this] {
            // Compares what follows the first blank in both captions. If the two amounts read the
            // same, the question isn't asked and no interest is charged.
            return lblSelRecebidos->Caption().section(QLatin1Char(' '), 1) !=
                       lblSelLiqui->Caption().section(QLatin1Char(' '), 1) &&
                   MessageDlg(QStringLiteral("Deseja cobrar os juros?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
        });
    // Tested before Number is called, so a station without the generator doesn't use up a receipt
    // number.
    if (!ReciboGerador::Disponivel()) {
        aviso(ReciboGerador::kIndisponivel);
        return false;
    }
    o.Orgao = FuncoesU::MiravSetting(QStringLiteral("ReciboCacambasOrgao"));
    o.Aviso = FuncoesU::MiravSetting(QStringLiteral("ReciboCacambasAviso"));

    // The fiscal value: proposed from the stored one; what is typed counts only when a row is
    // numbered now, so a reprint prints the stored value.
    std::optional<rtl::Currency> digitado;
    // Stays zero when the current row has no stored fiscal value; the other rows are then not
    // read. With 33.33, 33.33 and 33.34 stored, 100.00 is proposed.
    rtl::Currency proposto;
    if (r.Fiscal) {
        const rtl::Currency guardado(
            db_->QueryValue(QStringLiteral("SELECT COALESCE(VL_FISCAL, 0) FROM RECEBER WHERE REC_CODIGO = ?"),
                            {r.Cursor})
                .toDouble());
        // The rows' stored values added up: their cents carry the declared value exactly.
        if (guardado > rtl::Currency())
            for (int c : r.Codigos)
                proposto += rtl::Currency(
                    db_->QueryValue(QStringLiteral("SELECT COALESCE(VL_FISCAL, 0) FROM RECEBER WHERE REC_CODIGO = ?"),
                                    {c})
                        .toDouble());
        TAlteraQuantidadeF d(this);
        d.PromptOnly = true;
        d.SetCaption(QStringLiteral("Vlr.Fiscal"));
        d.Label1->SetVisible(false);
        d.suiNumberEdit1->SetVisible(false);
        d.Label2->SetCaption(QStringLiteral("Vlr.Fiscal"));
        d.SetAtual(proposto.ToDouble());
        d.ShowModal();
        // Cancelling this dialog doesn't cancel the receipt: digitado stays empty and the
        // numbering goes on without a typed value.
        if (d.Confirmed) digitado = rtl::Currency(d.Atual());
    }
    ReciboRules::TNumerar n;
    n.Serie = r.Fiscal ? ReciboRules::TSerie::Fiscal : ReciboRules::TSerie::Normal;
    n.Empresa = r.Empresa;
    n.Agora = rtl::Now();
    if (digitado) n.VlFiscal = *digitado;
    // As listed: a row numbered meanwhile by another station stops the receipt.
    n.Linhas = r.Vistas;
    ReciboRules::TNumerado numerado;
    try {
        numerado = ReciboRules::Number(*db_, n);
    } catch (const std::exception& failure) {
        aviso(QString::fromUtf8(failure.what()));
        return false;
    }
    o.Numero = numerado.Numero;
    // If the dialog was cancelled, the proposed sum is printed even when rows were numbered now.
    // With 80.00 stored and 95.00 typed, a run that numbers no row prints 80.00.
    o.ValorFiscal = digitado && !numerado.Numeradas.isEmpty() ? *digitado : proposto;
    // Campos takes the number and fiscal value from o, so it has to come after the numbering.
    ReciboGerador::TCampos campos = ReciboA4Rules::Campos(*db_, r.Codigos, o);
    campos.CodEmpresa = r.Empresa;
    ReciboGerador::Visualiza(campos);
    return true;
}
