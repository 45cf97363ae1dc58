/*
 * Issues the NFC-e of one queued sale and stores what became of it. IssueQueuedNfce picks a
 * number, replaces the sale's pending CAD_NFE row, stores the access key, writes the receipt as
 * text lines and loads the component's document from them, then adds corrections and payments.
 * Transmit signs, validates and sends that document, and RecordOutcome writes the result to the
 * database and the job. The job's counters carry a retry over to the next call, where
 * NextNfceNumber reads them. The document must stay Items(0) of the component's list from loading
 * until its outcome is recorded.
 */
#include "programs/fila/FilaNfce.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeConfiguracoes.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/reader/dfeNFeRTXT.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaFuncoes.h"
#include "programs/fila/FilaRules.h"
#include "programs/fila/NfceCorrections.h"
#include "programs/fila/NfceText.h"
#include "programs/fila/dmNFEU.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscalNames.h"
#include "sales/SaleDocumentNfce.h"

#include <QFileInfo>

#include <algorithm>

namespace fila {

const QString kAlreadyAuthorised = QStringLiteral("NFC-E JÁ AUTORIZADA: NADA EMITIDO");
// Serves both as the text stored in NFE_ERRO and as the message handed back, so the two agree.
const QString kNoProtocol = QStringLiteral("SEM PROTOCOLO DE AUTORIZAÇÃO");

namespace {

// A null that still carries the text type, used to clear the sale's key column.
QVariant Null() { return QVariant(QMetaType(QMetaType::QString)); }

// A row read through the statement cache, by column position: empty text and 0 for null.
struct TValues {
    // The accessors go through value(), so a position past the end, or a row that was not found,
    // reads as null instead of failing.
    QVariantList v;
    QString S(int i) const { return v.value(i).toString(); }
    double F(int i) const { return v.value(i).toDouble(); }
    bool IsNull(int i) const { return v.value(i).isNull(); }
};

// The tax table of a product group (empty when the group has none).
struct TTaxTable {
    // Tells a group without a table from a table whose columns are blank; the ICMS totals depend
    // on the difference.
    bool Exists = false;
    QString Origem, Csosn, Cst, CstIpi, ModBC, ModBCST;
    double AliqDentro = 0, AliqFora = 0;
};

// Looks a tax table up by its code. A blank code returns at once without a query, and a code with
// no row gives the same result: Exists false, texts empty and rates 0.
TTaxTable TaxTable(TDatabase* db, const QString& code)
{
    TTaxTable t;
    if (code.trimmed().isEmpty()) return t;
    // The positions read below follow the order of this select list, so a column added in the
    // middle shifts every one after it.
    const TValues r{
        data::CachedRow(*db,
                        QStringLiteral("select ORIGEM, CSOSN, CST, CST_IPI, ALIQ_DENTRO, ALIQ_FORA, IMPOSTOS_MODBC, "
                                       "IMPOSTOS_MODBCST from IMPOSTOS where COD_IMPOSTOS = ?"),
                        {code.toInt()})};
    if (r.v.isEmpty()) return t;
    t.Exists = true;
    t.Origem = r.S(0);
    t.Csosn = r.S(1);
    t.Cst = r.S(2);
    t.CstIpi = r.S(3);
    t.AliqDentro = r.F(4);
    t.AliqFora = r.F(5);
    t.ModBC = r.S(6);
    t.ModBCST = r.S(7);
    return t;
}

void WriteColumns(TDatabase* db, int sale, int item, const TDeclared& c)
{
    // The declared quantity, gross value and discount are stored together, so a line never holds
    // figures from two different declarations.
    SaleDocumentSave::StoreDeclaredLine(*db, sale, item, {c.Qt, c.Bruto, c.Desc});
}

// What the line declared on its last note, as stored.
TDeclared StoredColumns(const SaleDocument::TLine& line)
{
    return {line.VendaitemQtTransmitida.toDouble(), line.VendaitemBrutoTransmitido.ToDouble(),
            line.VendaitemDescTransmitido.ToDouble()};
}

void SetSaleKey(TDatabase* db, int sale, const QVariant& chave, const QVariant& modelo)
{
    SaleDocumentSave::SetNoteKeyAndModel(*db, sale, chave, modelo);
}

// PIS and COFINS rates registered for one company and NCM. IssueQueuedNfce turns to the product's
// tax table rows only when Found comes back false.
TCadPisCofins CadPisCofins(TDatabase* db, int company, const QString& ncm)
{
    // The first of the distinct rows, as the dataset showed it.
    const QList<QVariantList> rows = data::CachedRows(
        *db,
        QStringLiteral("select distinct cad_piscofins.piscofins_cstpis, cad_piscofins.piscofins_cstcofins, "
                       "coalesce(cad_piscofins.piscofins_aliquotapis,0) as piscofins_aliquotapis, "
                       "coalesce(cad_piscofins.piscofins_aliquotacofins,0) as piscofins_aliquotacofins "
                       "from cad_piscofins where cad_piscofins.cod_empresa=? "
                       "and cad_piscofins.ncm_codigo=?"),
        {company, ncm.trimmed()});
    TCadPisCofins c;
    if (rows.isEmpty()) return c;
    const TValues r{rows.first()};
    c.Found = true;
    // The CST texts become numbers: "01" gives 1, and a null or non-numeric text gives 0.
    c.CstPis = r.S(0).toInt();
    c.CstCofins = r.S(1).toInt();
    c.AliqPis = r.F(2);
    c.AliqCofins = r.F(3);
    return c;
}

// Rows come in order of the start of their validity, oldest first, and that order is kept in the
// list returned. A blank tax table gives an empty list without a query.
QList<TPisCofinsRow> PisCofinsRows(TDatabase* db, const QString& taxTable)
{
    QList<TPisCofinsRow> rows;
    if (taxTable.trimmed().isEmpty()) return rows;
    for (const QVariantList& v :
         data::CachedRows(*db,
                          QStringLiteral("select BO_IMPOSTO, BO_ENTRADA_SAIDA, CST, INCIDENCIA, FIM_VIGENCIA "
                                         "from PISCOFINS where COD_IMPOSTOS = ? order by INICIO_VIGENCIA"),
                          {taxTable.toInt()})) {
        const TValues r{v};
        // The last field says whether the row has an end date at all; the date itself is not
        // passed on.
        rows << TPisCofinsRow{r.S(0), r.S(1), r.S(2), r.F(3), !r.IsNull(4)};
    }
    return rows;
}

// What was paid on each instalment of the sale, for the payment groups.
QList<TReceivable> Receivables(const SaleDocument::TSaleDocument& document)
{
    QList<TReceivable> rows;
    for (const SaleDocument::TInstalment& i : document.Instalments) {
        // One entry per instalment, unsummed and in the document's order. The amounts leave
        // Currency for double here.
        TReceivable v;
        v.Dinheiro = i.VlRecDinheiro.ToDouble();
        v.Juros = i.VlJuros.ToDouble();
        v.TrocoDinheiro = i.VlTrocoDinheiro.ToDouble();
        v.Cheque = i.VlRecCheque.ToDouble();
        v.Banco = i.VlRecBanco.ToDouble();
        v.Credito = i.VlCartaoCredito.ToDouble();
        v.Autorizacao = i.RecAutorizacaoCartao;
        v.CredCli = i.VlRecCredcli.ToDouble();
        v.Deposito = i.VlRecDeposito.ToDouble();
        v.Boleto = i.VlRecBoleto.ToDouble();
        rows << v;
    }
    return rows;
}

void State(TDadosF& dados, int index, const QString& hint)
{
    // The callback is optional, so issuing works the same with no window listening.
    if (dados.ShowState) dados.ShowState(index, hint);
}

// Updates one CAD_NFE row by its key. The assignments go into the statement as written, so callers
// pass fixed text only and put values through the placeholders.
void SetCadNfe(TDatabase* db, int key, const QString& assignments, QVariantList params)
{
    // The key goes last because its placeholder comes after those of the assignments. The list is
    // this function's own copy, so the caller's is not changed.
    params << key;
    data::CachedExec(*db, QStringLiteral("update CAD_NFE set ") + assignments + QStringLiteral(" where NFE_CODIGO = ?"),
                     params);
}

// Counts characters, not bytes; callers give the size they want stored, such as 500 for an error
// text.
QString Cut(const QString& text, int size) { return text.left(size); }

// A line not cancelled: no cancelled quantity stored, not even 0.
bool Kept(const SaleDocument::TLine& l) { return !l.Qtdecancelada.isValid() || l.Qtdecancelada.isNull(); }

// A product's tax table: its group's (GRUPO by CODIGO_GRUPO), empty when it has no group.
QString TaxTableOf(const SaleDocument::TLineProduct& p)
{
    return p.CodigoGrupoCodImpostos.isNull() ? QString() : p.CodigoGrupoCodImpostos.toString();
}

// A product's fiscal stock in its units: as stored by the kilogram or for a pack size of 0, none
// without a pack size.
double FiscalStockOf(const SaleDocument::TLineProduct& p)
{
    // A fiscal stock of 120 with a pack size of 12 gives 10; with a pack size of 0 it stays 120,
    // which also avoids the division by zero; with a null pack size it is 0. By the kilogram the
    // pack size is not looked at.
    if (p.Unidade == QStringLiteral("KG")) return p.QtEstoqueFiscal;
    if (p.QtUnd.isNull()) return 0;
    const double pack = p.QtUnd.toDouble();
    return pack == 0 ? p.QtEstoqueFiscal : p.QtEstoqueFiscal / pack;
}

// Sale columns, completion, save, signature, validation, transmission and the outcome.
void Transmit(TDadosF& dados, TdmNFEF& nfe, int sale, const SaleDocument::THeader& header, TNfceJob& job,
              TNfceIssued& out, QString& message, rtl::TDateTime now)
{
    TDatabase* db = dados.Dados;
    // These references point into the component's list, so the list must not be cleared or
    // refilled while this function runs.
    dfe::TNotasFiscais& list = nfe.RvdNFe1->NotasFiscais();
    dfe::NotaFiscal& doc = list.Items(0);
    nfe::TNFe& m = doc.NFe();
    const QString nf = header.Nf.toString();

    // The sale's columns; a sale that has a key keeps it.
    SaleDocumentSave::KeyWhenNone(*db, sale, out.Chave, FuncoesU::OnlyDigits(out.Chave));
    // The sale is marked before validation starts; the validation failure below has to take the
    // number off again.
    SaleDocumentSave::MarkNotePending(*db, sale, QString::number(out.Number), QString::number(dados.Serie));

    // Completion, signature and validation.
    State(dados, 2, QStringLiteral("VALIDANDO"));
    // One try covers completion, saving, signing and validating, so a failure in any of them ends
    // the same way and nothing is sent.
    try {
        nfe.RvdNFe1->Configuracoes().Geral().SetModeloDF(dfe::moNFCe);
        nfe.RvdNFe1->Configuracoes().Geral().VersaoDF = dfe::ve400;
        m.infRespTec.CNPJ = FuncoesU::MiravSetting(QStringLiteral("RespTecCNPJ"));
        m.infRespTec.xContato = FuncoesU::MiravSetting(QStringLiteral("RespTecContato"));
        m.infRespTec.email = FuncoesU::MiravSetting(QStringLiteral("RespTecEmail"));
        m.infRespTec.fone = FuncoesU::MiravSetting(QStringLiteral("RespTecFone"));
        m.Ide.tpImp = dfe::tiNFCe;
        m.Ide.indFinal = dfe::cfConsumidorFinal;
        m.Ide.indPres = dfe::pcPresencial;
        // The same moment the access key was built from, so the document's date and its key cannot
        // fall in different months when a sale is issued around midnight.
        m.Ide.dEmi = now;
        m.Transp.modFrete = nfe::mfSemFrete;
        m.infNFe.SetVersao(4.0);
        m.Dest.indIEDest = dfe::inNaoContribuinte;
        // The file name comes from PendingName, as the path in CAD_NFE does. The document is
        // completed above first, so the fields set there are in what gets saved and signed.
        doc.GravarXML(QStringLiteral("NFCE-") + out.PendingName,
                      win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfe\\")), true);
        list.Assinar();
        // Recorded between the two steps: a document that signs but does not validate still shows
        // NFE_ASSINADA='SIM'.
        SetCadNfe(db, out.CadNfe, QStringLiteral("NFE_ASSINADA='SIM'"), {});
        list.Validar();
        // Reached only when nothing above threw, so the caller can tell a validation failure from
        // a transmission failure.
        out.Validated = true;
    } catch (const std::exception& e) {
        const QString failure = OneLineReason(QString::fromUtf8(e.what()));
        State(dados, 0, QStringLiteral("PRONTO PARA TRANSMITIR"));
        // The shared state is put back to "no sale in hand", as at the end of IssueQueuedNfce when
        // there is no fiscal item.
        dados.NFEVenda = dados.NotaFiscal = -1;
        // Replaces the receipt's text lines in Memo1, so from here on Memo1 holds the error, which
        // is also what goes to the error file.
        dados.Memo1 = {ValidationErrorLine(failure)};
        rtl::SaveToFile(dados.Memo1, win::MapFileForWriting(ValidationErrorFileName(now)));
        dados.DataNFE.clear();
        SetCadNfe(db, out.CadNfe, QStringLiteral("NFE_ERRO=?, NFE_CAMINHO='', NFE_VALIDADA='NÃO'"),
                  {Cut(QStringLiteral("FILA - ") + failure, 500)});
        // Nothing left the machine: the number was not used and goes to the next document, so the
        // sale keeps none (the manager showed it beside the sale that then got it).
        SaleDocumentSave::DropNoteNumber(*db, sale, false);
        // The job's counters are left untouched on this path, because RecordOutcome is not
        // reached.
        message = ValidationErrorLine(failure);
        return;
    }

    // Transmission.
    State(dados, 5, QStringLiteral("TRANSMITINDO ") + nf);
    nfe.RvdNFe1->Configuracoes().Geral().SetIdCSC(IdCscToSend(nfe.Ini.IdCSC));
    const QString procon = dados.CompanyText(QStringLiteral("EMPRESA_OBSPROCON"));
    // Set after signing and validation, from the company's tax regime, the sale's observation and
    // its own number.
    m.InfAdic.infCpl = InfCpl(dados.CompanyText(QStringLiteral("CRT")), header.NotaObsNfe == QStringLiteral("S"),
                              header.Observacao, nf, procon);
    QString failure;
    try {
        // Set before the call, so a send that breaks off halfway still counts as sent.
        out.Sent = true;
        // Sending and querying share one try: when sending throws, this query is skipped and the
        // failure text is kept for the decision below.
        nfe.RvdNFe1->Enviar(1, false, true, false);
        nfe.RvdNFe1->Consultar();
    } catch (const std::exception& e) {
        failure = OneLineReason(QString::fromUtf8(e.what()));
        // An exception without text would otherwise look like no failure at all to OutcomeOf.
        if (failure.isEmpty()) failure = QStringLiteral("FALHA NA TRANSMISSÃO");
    }
    // Decided from two things together: the protocol found in the document, empty when none
    // arrived, and the failure text, empty when nothing threw.
    TOutcome outcome = OutcomeOf(m.procNFe.nProt, failure);
    // A duplicate of this very document is the document: its own key may be authorised already.
    if (outcome == TOutcome::Retry && failure.toUpper().contains(QStringLiteral("UPLICIDADE"))) {
        try {
            nfe.RvdNFe1->Consultar();
            // Only a protocol counts as proof. The failure text stays filled in, which does no
            // harm because the authorised branch of RecordOutcome does not read it.
            if (!m.procNFe.nProt.trimmed().isEmpty()) outcome = TOutcome::Authorised;
        } catch (const std::exception&) {
            // No answer to the query: the job is retried as decided above.
        }
    }
    RecordOutcome(dados, nfe, sale, job, out, outcome, failure, message, now);
}
} // namespace

// Writes one outcome to CAD_NFE, to the sale where needed, and to the job. Authorised and Retry
// touch several tables and so run in a transaction; the other two are a single update. A database
// error is passed on to the caller, after a rollback where there is a transaction.
void RecordOutcome(TDadosF& dados, TdmNFEF& nfe, int sale, TNfceJob& job, TNfceIssued& out, TOutcome outcome,
                   const QString& failure, QString& message, rtl::TDateTime now)
{
    TDatabase* db = dados.Dados;
    dfe::NotaFiscal& doc = nfe.RvdNFe1->NotasFiscais().Items(0);
    nfe::TNFe& m = doc.NFe();
    // Set before any database work, so the caller knows the outcome even when recording it throws.
    out.Outcome = outcome;
    switch (outcome) {
    case TOutcome::Authorised: {
        bool journal = false;
        // The CAD_NFE row, the sale's mark and the stock's journal rows are committed together: a
        // sale is never marked issued while its CAD_NFE row still says not transmitted.
        db->StartTransaction();
        try {
            SetCadNfe(db, out.CadNfe,
                      QStringLiteral("NFE_CAMINHO=?, NFE_DATA_EMI=?, NFE_VALIDADA='SIM', NFE_TRANSMITIDA='SIM', "
                                     "NFE_CANCELADA='NÃO', NFE_PROTOCOLO=?, NFE_RECIBO=?, NFE_QRCODE=?, NFE_ERRO=?"),
                      {Cut(doc.NomeArq, 300), rtl::DateTimeToQDateTime(now), m.procNFe.nProt,
                       ReciboText(m.procNFe.dhRecbto), m.infNFeSupl.qrCode, QStringLiteral("TRANSMITIDA COM SUCESSO")});
            SaleDocumentSave::MarkNoteIssued(*db, sale, QString::number(out.Number), QString::number(dados.Serie),
                                             rtl::DateTimeToQDateTime(m.Ide.dEmi), rtl::DateTimeToQDateTime(now));
            // The fiscal stock's journal rows go with the outcome; rows that cannot be written
            // are reported and leave the authorisation recorded.
            dados.EstoqueFISCAL = QStringLiteral("SOMENTE");
            // RecordStock takes no arguments, so the sale and the kind of stock are set on the
            // shared data first.
            dados.VendaEstoque = QString::number(sale);
            journal = dados.RecordStock();
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        // An authorised number ends the run of retries, so the next call numbers from the last
        // authorised one again. Done after the commit, so a rollback leaves the counters as they
        // were.
        job.Duplicidade = job.Refused = 0;
        message = QStringLiteral("TRANSMITIDA COM SUCESSO");
        // Copies; a failure changes nothing.
        try {
            // Written again only when the file is missing, so an existing file is not overwritten.
            // This comes before the shared copy, which needs the file to exist.
            if (!doc.NomeArq.isEmpty() && !QFileInfo::exists(win::MapPath(doc.NomeArq))) doc.GravarXML(doc.NomeArq);
            if (dados.SERVIDORCOMPARTILHADO)
                CopyFileToFolder(doc.NomeArq, QStringLiteral("\\\\") + dados.NomeComputador +
                                                  QStringLiteral("\\rivurudi\\mirav\\nfe\\") +
                                                  rtl::FormatDateTime(QStringLiteral("yyyymm"), m.Ide.dEmi) +
                                                  QStringLiteral("\\"));
        } catch (const std::exception&) {
            // The shared copy is a spare: the document stays in its own folder.
        }
        // Runs after the commit and only when RecordStock reported rows, so the journal it works
        // from is already stored.
        if (journal) dados.ReplayStock();
        return;
    }
    case TOutcome::Retry: {
        // The till named in ImprimirNoCaixa wins over this station's own number; "3" there queues
        // the retry for till 3 whatever NumerodoCaixa says. Text that is not a number gives 0.
        const int caixa = dados.ImprimirNoCaixa.trimmed().isEmpty() ? dados.NumerodoCaixa.toInt()
                                                                    : dados.ImprimirNoCaixa.trimmed().toInt();
        // The dropped number and the new queue row belong together: without the transaction a sale
        // could lose its number and not be queued again.
        db->StartTransaction();
        try {
            SetCadNfe(db, out.CadNfe, QStringLiteral("NFE_ERRO=?, NFE_TRANSMITIDA='NÃO'"),
                      {Cut(failure.toUpper(), 500)});
            SaleDocumentSave::DropNoteNumber(*db, sale, true);
            // Puts the sale back in the queue with the job's own kind. The job's NotaFiscal is
            // used when it is above 0, else the sale's key.
            data::CachedExec(
                *db, QStringLiteral("INSERT INTO CAD_FILA (FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA) VALUES (?, ?, ?)"),
                {job.NotaFiscal > 0 ? job.NotaFiscal : sale, job.Tipo, caixa});
            db->Commit();
        } catch (...) {
            db->Rollback();
            throw;
        }
        // Both counters change only after the commit. The number just refused is remembered so
        // that NextNfceNumber starts above it.
        ++job.Duplicidade;
        job.Refused = out.Number;
        message = failure.toUpper();
        return;
    }
    case TOutcome::Refused:
        // The path is cleared as well, unlike in the retry and no-protocol branches. The sale is
        // not queued again.
        SetCadNfe(db, out.CadNfe, QStringLiteral("NFE_ERRO=?, NFE_TRANSMITIDA='NÃO', NFE_CAMINHO=''"),
                  {Cut(failure.toUpper(), 500)});
        job.Duplicidade = job.Refused = 0;
        message = failure.toUpper();
        return;
    case TOutcome::NoProtocol:
        // Kept, so that the sale's key and "PENDENTE" are explained.
        SetCadNfe(db, out.CadNfe, QStringLiteral("NFE_ERRO=?, NFE_TRANSMITIDA='NÃO'"), {kNoProtocol});
        // Clearing the counters means a later attempt does not skip ahead because of this one.
        job.Duplicidade = job.Refused = 0;
        message = kNoProtocol;
        return;
    }
}

// Chooses the number to try. With no refused number on the job the choice is left to NfceNumber.
int NextNfceNumber(int lastAuthorised, const TNfceJob& job)
{
    // With 120 as the last authorised and 125 just refused, the next is 126. If 130 has been
    // authorised meanwhile, it is 131: the greater of the two keeps the number above both.
    if (job.Duplicidade > 0 && job.Refused > 0) return std::max(lastAuthorised + 1, job.Refused + 1);
    return NfceNumber(lastAuthorised, job.Duplicidade);
}

// Finds the greatest authorised NFC-e number of a company and series. A sale can hold a number in
// either of two sets of columns, so each is asked separately and the greater answer wins.
int LastAuthorisedNumber(TDadosF& dados, int company, int serie)
{
    // Each document column walked down from its greatest number in the model's descending index,
    // to the first that is an authorised NFC-e of the company and series: the rows read are the
    // few pending or refused numbers above it, however many documents the company has.
    static const QString kStatement =
        QStringLiteral("select first 1 venda.%1 from venda where venda.%3 = 65 and venda.%1 is not null "
                       "and venda.%2 = cast(? as integer) and exists (select 1 from cad_nfe "
                       "where cad_nfe.venda_notafiscal = venda.nota_fiscal and cad_nfe.nfe_modelo = 'NFC-E' "
                       "and cad_nfe.nfe_transmitida = 'SIM' and cad_nfe.cod_empresa = ?) "
                       "order by venda.%3 desc, venda.%1 desc");
    // The column names are filled in once, on the first call; series and company stay parameters,
    // so the statement text is the same each time and the statement cache can reuse it.
    static const QString kColumns[] = {
        kStatement.arg(QStringLiteral("nf_emissor"), QStringLiteral("nota_serie"), QStringLiteral("modelo")),
        kStatement.arg(QStringLiteral("nf_emissor2"), QStringLiteral("nota_serie2"), QStringLiteral("modelo2"))};
    // A query without a row reads as 0, so a series with nothing authorised yet gives 0.
    int last = 0;
    for (const QString& statement : kColumns)
        last = std::max(last, data::CachedValue(*dados.Dados, statement, {serie, company}).toInt());
    return last;
}

// Takes one sale from the queue to its outcome. The result's Document, Loaded, Validated and Sent
// flags show how far it got, and message carries the text for the user, empty when the sale had
// nothing fiscal to issue. Database errors are not caught here.
TNfceIssued IssueQueuedNfce(TDadosF& dados, TdmNFEF& nfe, int kind, int sale, TNfceJob& job, QString& message,
                            rtl::TDateTime now)
{
    Q_UNUSED(kind);
    TNfceIssued out;
    TDatabase* db = dados.Dados;
    // Never production by default: without the environment chosen nothing is issued.
    if (!nfe.Ini.AmbienteSet) {
        // Returns before anything is read or written for the sale, so it can be issued later
        // unchanged.
        message = kNoAmbienteMessage;
        WriteQueueErrorFile(message, now);
        return out;
    }
    // A company code below 1 counts as company 1, both in the numbering and in the CAD_NFE row.
    const int company = dados.CodigoEmpresa < 1 ? 1 : dados.CodigoEmpresa;
    auto companyText = [&](const char* column) { return dados.CompanyText(QLatin1String(column)); };

    // The sale as every program reads it, its lines not cancelled, and what its customer and its
    // lines' products say of it.
    const std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(*db, sale);
    // A sale that could not be loaded goes on with an empty header and no lines. It ends in the
    // no-fiscal-item branch, since its total stays zero.
    const SaleDocument::THeader header = document ? document->Header : SaleDocument::THeader{};
    QList<SaleDocument::TLine> kept;
    if (document) std::copy_if(document->Lines.begin(), document->Lines.end(), std::back_inserter(kept), Kept);
    // The text has a header when a line is kept, and for a sale of no line at all.
    const bool rows = document && (document->Lines.isEmpty() || !kept.isEmpty());
    const QHash<int, SaleDocument::TLineProduct> products =
        kept.isEmpty() ? QHash<int, SaleDocument::TLineProduct>{} : SaleDocument::LineProducts(*db, *document);
    const SaleDocument::TFiscalParty customer =
        rows ? SaleDocument::FiscalParty(*db, header.CodCliente).value_or(SaleDocument::TFiscalParty{})
             : SaleDocument::TFiscalParty{};
    // The first kept line's product supplies the operation's nature and the first CSOSN; a
    // cancelled first line has no say in either.
    const SaleDocument::TLineProduct first =
        kept.isEmpty() ? SaleDocument::TLineProduct{} : products.value(kept.first().CodVendaitem);
    out.Number = NextNfceNumber(LastAuthorisedNumber(dados, company, dados.Serie), job);
    // The pending row replaces the sale's earlier ones; an authorised one is never replaced.
    if (data::CachedValue(*db,
                          QStringLiteral("select first 1 1 from cad_nfe where cad_nfe.venda_notafiscal=? and "
                                         "cad_nfe.nfe_modelo='NFC-E' and cad_nfe.nfe_transmitida='SIM'"),
                          {sale})
            .isValid()) {
        // Stops before the delete below, which does not look at NFE_TRANSMITIDA and would remove
        // the authorised row too.
        message = kAlreadyAuthorised;
        return out;
    }
    // Kept in the result because Transmit builds the saved file's name from it as well.
    out.PendingName = PendingName(out.Number, now);
    data::CachedExec(
        *db, QStringLiteral("delete from cad_nfe where cad_nfe.venda_notafiscal=? and cad_nfe.nfe_modelo='NFC-E'"),
        {sale});
    // Taken from the generator before the insert, because later updates find the row by this key.
    out.CadNfe = int(db->GenId(QStringLiteral("GEN_NFE_ID")));
    data::CachedExec(
        *db,
        QStringLiteral("insert into CAD_NFE (NFE_CODIGO, COD_EMPRESA, VENDA_NOTAFISCAL, NFE_MODELO, NFE_CAMINHO, "
                       "NFE_DATA_EMI, NFE_VALIDADA, NFE_ASSINADA, NFE_TRANSMITIDA, NFE_CANCELADA) "
                       "values (?, ?, ?, 'NFC-E', ?, ?, 'SIM', 'NÃO', 'NÃO', 'NÃO')"),
        {out.CadNfe, company, sale, QStringLiteral("c:\\rivurudi\\mirav\\nfe\\") + out.PendingName,
         rtl::DateTimeToQDateTime(now)});

    // The access key, stored on the sale.
    const QString ibge = companyText("EMPRESA_CONT_COD_IBGE");
    // The query object is shared and reused, so it is closed before the parameter changes and
    // again after reading. A city code without a state gives 0.
    dados.qryPegaUF->Close();
    dados.qryPegaUF->ParamByName(QStringLiteral("pIBGE")).SetAsString(ibge);
    dados.qryPegaUF->Open();
    const int cUF = dados.qryPegaUF->IsEmpty() ? 0 : dados.qryPegaUF->Fields(0)->AsString().toInt();
    dados.qryPegaUF->Close();
    const int tpAmb = TpAmb(nfe.Ini.Ambiente);
    const int nf = !rows ? 0 : header.Nf.toInt();
    // Built from the same moment, series and number the header lines get below; if one changes
    // here, it must change there too.
    out.Chave = dfe::BuildAccessKey(cUF, now, companyText("CNPJ"), dados.Serie, out.Number, 1, nf, 65);
    // Written at once, before it is known whether there is anything fiscal to issue; the last
    // branch of this function takes it off again when there is not.
    SetSaleKey(db, sale, out.Chave, 65);

    QStringList memo;
    if (rows) {
        // Header, issuer, recipient.
        THeader h;
        h.Chave = out.Chave;
        h.cUF = cUF;
        h.natOp = NatOp(first.NaturezaCfop, header.VendaEstorno == QStringLiteral("S"));
        const int parcelas = header.NrParcelas;
        // Open instalments are counted only when the sale has instalments.
        const int unpaid = parcelas == 0 || !document ? 0 : document->OpenInstalments();
        // Compares dates without their time, so a sale at 9:00 due at 18:00 the same day counts as
        // the same day. A missing date on either side gives false.
        const bool sameDay = header.Dt1vencimento.isValid() && header.DtVenda.isValid() &&
                             header.Dt1vencimento.date() == header.DtVenda.date();
        h.indPag = IndPag(parcelas, header.FormaPagamento, sameDay, unpaid);
        h.Serie = dados.Serie;
        h.nNF = out.Number;
        h.Emissao = now;
        h.CodIbge = ibge;
        h.tpAmb = tpAmb;
        h.ChaveReferenciada = header.VendaChaveReferenciada;
        memo << HeaderLines(h);

        TIssuer e;
        e.RazaoSocial = companyText("RAZAO_SOCIAL");
        e.Fantasia = companyText("FANTASIA");
        e.IE = companyText("IE");
        e.IM = companyText("IM");
        e.Cnae = companyText("CNAE_FISCAL_CODIGO");
        e.Crt = companyText("CRT");
        e.Cnpj = companyText("CNPJ");
        e.Endereco = companyText("ENDERECO");
        e.Nr = companyText("NR");
        e.Complemento = companyText("COMPLEMENTO");
        e.Bairro = companyText("BAIRRO");
        e.CodIbge = ibge;
        e.Cidade = companyText("CIDADE");
        e.Estado = companyText("ESTADO");
        e.Cep = companyText("CEP");
        e.Telefone = companyText("TELEFONE");
        memo << IssuerLines(e);

        TRecipient r;
        r.NomeRazao = customer.NomeRazao;
        r.Fantasia = customer.Fantasia;
        r.Email = customer.Email;
        r.CpfCnpj = customer.CpfCnpj;
        r.TipoCliente = customer.TipoCliente;
        r.Endereco = customer.EnderecoResidencial;
        r.Nr = customer.NrResidencial;
        r.Referencia = customer.ReferenciaResidencial;
        r.Bairro = customer.BairroResidencial;
        r.CodIbge = customer.CodIbge;
        r.Municipio = customer.NomeMunicipio;
        r.UF = customer.Uf;
        r.Cep = customer.CepResidencial;
        r.CodPais = customer.CodPais;
        r.NomePais = customer.NomePais;
        r.Telefone = customer.TelefoneResidencial;
        r.Celular = customer.Celular;
        memo << RecipientLines(r);
    }

    // The items.
    const bool fiscalOnly = dados.StationText(QStringLiteral("ECF_SOFISCAL")) == QStringLiteral("S");
    const QString semNcm = companyText("SEMNCM");
    const QString estado = companyText("ESTADO");
    // A blank or unreadable rate counts as 0 instead of stopping the issue.
    const rtl::Currency pCredSN = rtl::Currency(rtl::StrToFloatDef(companyText("ANEXOII_SECAOI_TANELAI"), 0));
    TTotals totals;
    // Set for each kept line before the tests that may skip it, so after the loop it holds the
    // last kept line's table even when that line was not written as an item. The ICMS totals below
    // read it.
    TTaxTable lastTable;
    TCorrectionInput corrections;
    for (const SaleDocument::TLine& l : kept) {
        const SaleDocument::TLine* line = &l;
        const SaleDocument::TLineProduct product = products.value(line->CodVendaitem);
        // A product code of 0 means no product and becomes empty text, not "0".
        const QString codProduto = line->CodProduto != 0 ? QString::number(line->CodProduto) : QString();
        lastTable = TaxTable(db, TaxTableOf(product));
        if (!ItemCandidate(line->Tipovendaitem, product.ProdTipoitem, codProduto)) continue;
        const int itemKey = line->CodVendaitem;
        if (NcmMissing(semNcm, product.Ncm)) {
            // The line is left out of the note, so what it declared on an earlier one is replaced
            // by an empty declaration.
            WriteColumns(db, sale, itemKey, {});
            continue;
        }
        TDeclareInput in;
        in.FiscalOnly = fiscalOnly;
        in.Saida = header.EntradaSaida == QStringLiteral("SAÍDA");
        in.SaleCpf = !header.NotaCpfcnpj.trimmed().isEmpty();
        in.Qtde = line->Qtde;
        in.VlUnit = line->VlUnit;
        in.VlBruto = line->VlBruto.ToDouble();
        in.Desconto = line->Desconto.ToDouble();
        in.EstoqueFiscal = FiscalStockOf(product);
        // The earlier declaration is read only for a sale that is not an outgoing one at a station
        // set to fiscal only; otherwise Current keeps its default.
        if (fiscalOnly && !in.Saida) in.Current = StoredColumns(*line);
        const TDeclaration d = Declare(in);
        // Unlike a line with no NCM, a line left out here keeps its stored columns as they are.
        if (d.Outcome == TDeclare::LeftOut) continue;
        if (d.Write) WriteColumns(db, sale, itemKey, d.Columns);

        TItem item;
        // Numbered by the items written so far, not by the sale's lines: if the second of three
        // lines is left out, the others become items 1 and 2. AddItem therefore has to run once
        // for each item, after this line.
        item.nItem = totals.Items + 1;
        item.CodProduto = codProduto;
        item.CodBarras = product.CodBarras;
        item.Servico = line->Servico;
        item.Ncm = product.Ncm;
        item.NcmInvalido = product.Ncminvalido == 1;
        item.ExTipi = product.ExTipi;
        item.ExTipiSet = !item.ExTipi.trimmed().isEmpty();
        item.CodCfop = line->CodCfop;
        // The line's own unit, else the product's.
        item.Unidade = line->Unidade.isNull() ? product.Unidade : line->Unidade;
        // Worked out from the declared quantity and discount, which may differ from what was sold;
        // the text lines, the totals and the stored columns all start from the same declaration.
        item.Values = LineValues(in.VlUnit, d.Columns.Qt, d.Columns.Desc);
        item.Frete = line->VlFrete;
        item.Outras = line->VlOutrasDesp;
        item.Origem = lastTable.Origem;
        item.Csosn = lastTable.Csosn;
        item.Cst = lastTable.Cst;
        item.CstIpi = lastTable.CstIpi;
        item.ModBC = lastTable.ModBC;
        item.ModBCST = lastTable.ModBCST;
        item.AliqDentro = lastTable.AliqDentro;
        item.AliqFora = lastTable.AliqFora;
        item.CustomerInState = customer.Uf == estado;
        item.CliSubstituto = customer.CliSubstituto == QStringLiteral("S");
        item.PCredSN = pCredSN;
        memo << ItemLines(item);
        AddItem(totals, item);
        // The row this item was written from, for the corrections of the model.
        TItemRow source;
        // One row is added for each item written and in the same order, so rows and the model's
        // items stay in step. A line that is skipped adds to neither.
        source.CodProduto = item.CodProduto;
        source.ProdTipoItem = product.ProdTipoitem;
        // This CST comes from the sale's line, whereas the item's text used the one from the tax
        // table.
        source.Cst = line->Cst;
        source.BcIcmsSt = line->BcIcmsSt.ToDouble();
        source.VlIcmsSubst = line->VlIcmsSubst.ToDouble();
        source.PcIpi = line->PcIpi;
        source.VlIpi = line->VlIpi.ToDouble();
        source.VlVendido = line->VlVendido.ToDouble();
        source.CadPisCofins = CadPisCofins(db, company, item.Ncm);
        // The rows by tax table are fetched only when the company has no entry for this NCM.
        if (!source.CadPisCofins.Found) source.PisCofins = PisCofinsRows(db, TaxTableOf(product));
        corrections.Rows << source;
    }

    // Totals and the observation for the authority.
    const QString csosn = lastTable.Csosn.trimmed();
    // True for an existing table whose CSOSN is blank or starts with 1 or 2: "102" gives true,
    // "500" gives false. With no table it is false, even though the CSOSN is blank then too.
    totals.IcmsTotals = lastTable.Exists &&
                        (csosn.isEmpty() || csosn.startsWith(QLatin1Char('1')) || csosn.startsWith(QLatin1Char('2')));
    if (rows) totals.InfFisco = header.VendaInfFisco;
    // Written even when there is no header, so the text always has its totals part.
    memo << TotalLines(totals);
    dados.Memo1 = memo;

    // The text file, kept for whoever reads it; the component's one document is read from the
    // same text in memory.
    win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\NFE\\"));
    out.TextFile = win::MapFileForWriting(TextFileName(companyText("EMPRESA_CAMINHONFE"), out.Number, now));
    rtl::SaveCopyToFile(memo, out.TextFile);
    dfe::TNotasFiscais& list = nfe.RvdNFe1->NotasFiscais();
    // Leaves the new document as the only one, which Transmit and RecordOutcome rely on when they
    // take Items(0).
    list.Clear();
    nfe::TNFe& model = list.Add().NFe();
    nfe::TNFeRTXT reader(model);
    reader.CarregarTexto(rtl::Text(memo));
    out.Loaded = reader.LerTxt();
    // The identifier keeps its digits only, dropping any letters in front of the key.
    model.infNFe.ID = FuncoesU::OnlyDigits(model.infNFe.ID);
    if (out.Loaded && rows) {
        // What the text cannot carry, from the sale, its customer, its first line and each item.
        corrections.Frete = header.NotaVlFrete.ToDouble();
        corrections.Seguro = header.NotaVlSeguro.ToDouble();
        corrections.Outras = header.NotaVlOutrasDesp.ToDouble();
        corrections.Ipi = header.NotaVlIpi.ToDouble();
        corrections.BcSubst = header.NotaBcIcmsSubst.ToDouble();
        corrections.VlSubst = header.NotaVlIcmsSubst.ToDouble();
        // Looked up again for the first kept line, since lastTable holds the last one's by now.
        corrections.FirstCsosn = TaxTable(db, TaxTableOf(first)).Csosn;
        corrections.CliSubstituto = customer.CliSubstituto == QStringLiteral("S");
        corrections.ProdutorSN = customer.ProdutorSn == QStringLiteral("S");
        corrections.Crt = companyText("CRT");
        corrections.CrtEsp = companyText("CRT_ESP");
        corrections.Year = rtl::YearOf(now);
        CorrectModel(model, corrections);
    }
    // A total above zero needs at least one item written, which needs a loaded sale with a kept
    // line; that is why the document can be read below without a test.
    if (totals.Net > rtl::Currency()) {
        out.Document = true;
        dados.NFEVenda = sale;
        // Comes after CorrectModel because the payments are matched to the note's total, and the
        // corrections may change it.
        ApplyPayments(model, NfcePayments(Receivables(*document), model.Total.ICMSTot.vNF), out.Chave);
        Transmit(dados, nfe, sale, header, job, out, message, now);
        return out;
    }

    // No fiscal item: no document, the sale keeps no key.
    data::CachedExec(*db, QStringLiteral("delete from cad_nfe where nfe_codigo=?"), {out.CadNfe});
    // The row is gone, so the result must not name it.
    out.CadNfe = 0;
    // Both columns go back to null, each with a null of its own type: text for the key, integer
    // for the model.
    SetSaleKey(db, sale, Null(), QVariant(QMetaType(QMetaType::Int)));
    dados.NFEVenda = -1;
    dados.NotaFiscal = -1;
    dados.DataNFE.clear();
    // An empty message with Document false tells the caller that there was nothing to issue, not
    // that something failed.
    message.clear();
    return out;
}

} // namespace fila
