// The browser's hand-over to the receivables of a row: it collects the row and the station, asks
// the 365-day question and shows what the pass reports.
#include "core/DadosU.h"
#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/browser/pesqVendaU.h"

#include <QFile>

namespace {

// A column that the current search lacks and a null one both give an invalid QDateTime, so the
// caller needs no separate test.
QDateTime Momento(TQuery* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    if (!f || f->IsNull()) return QDateTime();
    return rtl::DateTimeToQDateTime(f->AsDateTime());
}

QString Texto(TQuery* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// 0 stands for a missing column, a null and a real 0 alike; where that difference matters, the
// field must be read directly.
int Inteiro(TQuery* q, const char* campo)
{
    TField* f = q->FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The daily-charge pass runs unattended: its refusals are filed as the screen errors are.
void ArquivaErro(const QString& form, const QString& mensagem)
{
    namespace R = PrincipalServicesRules;
    // Whatever fails here is swallowed, so that filing an error can't stop the unattended pass.
    try {
        const rtl::TDateTime now = rtl::Now();
        QString path = win::MapFileForWriting(R::ErrorFileName(form, now));
        // Looks for a free name by numbering from 2, so that a second error under the same name
        // doesn't replace the first; the limit of 99 makes sure the loop ends.
        for (int n = 2; QFile::exists(path) && n < 100; ++n) path = win::MapFileForWriting(R::ErrorFileName(form, now, n));
        rtl::SaveToFile(R::ErrorFileLines(form, mensagem), path);
    } catch (...) {
        // No error file can be written: nowhere is left to tell.
    }
}

} // namespace

// Copies the current row into plain values so the receivables code needs no query. With no row it
// returns the untouched defaults.
PesqVendaReceber::TLinha TpesqVendaF::LinhaReceber() const
{
    PesqVendaReceber::TLinha l;
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return l;
    TQuery* q = qryLocaliza;
    l.Referencia = Inteiro(q, "REFERENCIA");
    l.Item = Inteiro(q, "COD_VENDAITEM");
    l.Mensalista = Texto(q, "MENSALISTA");
    l.Cliente = Inteiro(q, "COD_CLIENTE");
    l.DtVenda = Momento(q, "DT_VENDA");
    l.NotaDtEntrada = Momento(q, "NOTA_DT_ENTRADA");
    l.Inicio = Momento(q, "INICIO");
    l.Fim = Momento(q, "FIM");
    l.Servico = Texto(q, "SERVICO");
    l.ProdApto = Inteiro(q, "PROD_APTO") != 0;
    // Not read through Inteiro, because a null department must leave the default in place instead
    // of becoming 0.
    if (TField* f = q->FindField(QStringLiteral("COD_DEPARTAMENTO")); f && !f->IsNull()) l.Departamento = f->AsInteger();
    l.NotaFiscal = Texto(q, "NOTA_FISCAL");
    l.CodCombinada = Inteiro(q, "VENDAITEM_CODCOMBINADA");
    return l;
}

// Gathers row and station, lets PesqVendaReceber do the work and reports its notice: to a file in
// the automatic pass, where nobody can close a dialog, otherwise on screen.
void TpesqVendaF::Receber()
{
    PesqVendaReceber::TContexto c;
    c.Ramo = Ramo;
    c.SegundaLinha = SegundaLinha;
    // Relogio, when set, supplies the day in place of the system date.
    c.Hoje = Relogio ? Relogio().date() : QDate::currentDate();
    if (dadosF) {
        c.MesaPorCaixa = dadosF->TablesPerRegister;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            c.EcfCodigo = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        c.Usuario = dadosF->UserCode;
    }
    // The question is handed over as a callback, so the receivables code can ask without knowing
    // about dialogs.
    c.Pergunta = [](const QString& texto) {
        return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QString::fromUtf8(PesqVendaReceber::TituloPergunta),
                          {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
    };
    const PesqVendaReceber::TResultado r = PesqVendaReceber::Receber(*db_, LinhaReceber(), c);
    if (r.Aviso.isEmpty()) return;
    if (ReceberAutomatico)
        ArquivaErro(FormName(), r.Aviso);
    else
        MessageDlg(r.Aviso, mtWarning, {mbOK});
}

// Refreshes the charges of the current row only. SomenteUm, ReferenciaSalva and ItemSalvo tell the
// rest of the form which row is meant, so they are set before the work starts and cleared on both
// ways out.
void TpesqVendaF::AtualizaUm()
{
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty() || Texto(qryLocaliza, "REFERENCIA").isEmpty()) return;
    ShowWait(QStringLiteral("Processando Dados..."));
    SomenteUm = true;
    ReferenciaSalva = Texto(qryLocaliza, "REFERENCIA");
    ItemSalvo = Texto(qryLocaliza, "COD_VENDAITEM");
    try {
        // An open document's daily charges run Receber for its rental lines themselves.
        if (Texto(qryLocaliza, "BO_ORCAMENTO") != QLatin1String("N"))
            btnAtualizarDiarias->Click();
        else
            Receber();
    } catch (...) {
        // The form outlives the error: a SomenteUm left set would keep later runs limited to this
        // row.
        SomenteUm = false;
        ReferenciaSalva.clear();
        ItemSalvo.clear();
        HideWait();
        throw;
    }
    SomenteUm = false;
    // Local copies, so finding the row again doesn't depend on the form's fields surviving the
    // search.
    const QString referencia = ReferenciaSalva, item = ItemSalvo;
    ExecutaPesquisa();
    // The new search moves the cursor, so the row is located again by document and item; a row
    // without an item is looked up with a null.
    if (qryLocaliza->Active())
        qryLocaliza->Locate(QStringLiteral("REFERENCIA;COD_VENDAITEM"),
                            QVariantList{referencia.toLongLong(), item.isEmpty() ? QVariant() : QVariant(item.toLongLong())});
    ReferenciaSalva.clear();
    ItemSalvo.clear();
    HideWait();
}
