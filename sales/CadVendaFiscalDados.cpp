/*
 * Moves the results of the fiscal rules between the screen's datasets and the routines that write
 * them: CFOPs, freight, supplier keys, referenced documents and print data. Some functions only
 * work out a list of column changes, such as CfopsDasLinhas or FreteAposEdicao; others write them
 * through CadVendaCabecalhoEscrita::Grava, LinhasAltera or the document's drafts. The line passes
 * read the lines as plain values first, then write from the last line up with the caller's
 * `ocupado` flag held by a TcadVendaBusy. The freight, referenced-key and tooth-chart datasets are
 * opened on demand, while a closed customer list simply counts as holding no match.
 */
#include "sales/CadVendaFiscalDados.h"

#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "platform/data/ScratchRow.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTransporteRules.h"
#include "sales/SaleDocumentHeader.h"

namespace CadVendaFiscalDados {

QString Cfop(const TDataSet* d)
{
    // Emptiness counts only while browsing: a first row being inserted can already hold a CFOP
    // although the dataset has no stored row yet.
    if (!d || !d->Active() || (d->IsEmpty() && d->State() == dsBrowse)) return QString();
    const TField* f = d->FindField(QStringLiteral("COD_CFOP"));
    return f ? f->AsString() : QString();
}

TLinhaCfop LinhaCfop(const std::function<QVariant(const char*)>& valor)
{
    // A null QTDECANCELADA converts to 0, so a line that was never cancelled counts as a live one.
    return {valor("COD_VENDAITEM"), valor("COD_CFOP").toString(), valor("QTDECANCELADA").toDouble()};
}

TCfopsDasLinhas CfopsDasLinhas(const std::vector<TLinhaCfop>& linhas, const QString& cfop)
{
    TCfopsDasLinhas out;
    for (auto l = linhas.rbegin(); l != linhas.rend(); ++l)
        if (l->Cancelada <= 0)
            out.Linhas.push_back(
                {l->Chave, {{QStringLiteral("COD_CFOP"), CadVendaFiscal::CfopDaLinha(cfop, l->Cfop)}}});
    if (!linhas.empty()) {
        const TLinhaCfop& first = linhas.front();
        // Worked out again for the first line, since out.Linhas runs backwards and leaves
        // cancelled lines out. If the first line is cancelled and holds 5102 while the document
        // says 6102, the document takes 5102. A blank result leaves Documento empty, and
        // CfopNasLinhas then does not touch the header.
        const QString taken = first.Cancelada <= 0 ? CadVendaFiscal::CfopDaLinha(cfop, first.Cfop) : first.Cfop;
        if (!taken.trimmed().isEmpty()) out.Documento = taken;
    }
    return out;
}

std::vector<TLinhaAlterada> CfopEmTodas(const std::vector<TLinhaCfop>& linhas, const QString& cfop)
{
    std::vector<TLinhaAlterada> changes;
    // Cancelada is deliberately not tested in this loop, unlike in CfopsDasLinhas: here the typed
    // CFOP replaces what cancelled lines hold as well.
    for (auto l = linhas.rbegin(); l != linhas.rend(); ++l)
        changes.push_back({l->Chave, {{QStringLiteral("COD_CFOP"), cfop}}});
    return changes;
}

void CfopNasLinhas(TDataSet& linhas, SaleDocument::TLinesDraft* rascunho, TDataSet& documento, const QString& cfop,
                   bool& ocupado)
{
    if (!linhas.Active() || linhas.IsEmpty()) return;
    // All lines are read and the document's CFOP settled before the first write, so the result
    // does not depend on lines changed halfway.
    const TCfopsDasLinhas c = CfopsDasLinhas(CadVendaDocumento::LinhasVistas<TLinhaCfop>(linhas, LinhaCfop), cfop);
    {
        // The inner block limits the guard to the line writes; the move to the first line and the
        // header write below happen after it has ended.
        TcadVendaBusy busy(ocupado);
        LinhasAltera(linhas, rascunho, c.Linhas, true);
    }
    linhas.First();
    if (!c.Documento.isEmpty()) CadVendaCabecalhoEscrita::Grava(documento, SaleDocumentHeader::Cfop(c.Documento));
}

void CfopEmTodasAsLinhas(TDataSet& linhas, SaleDocument::TLinesDraft* rascunho, const QString& cfop, bool& ocupado)
{
    // Here the guard covers the reading too, because LinhasVistas runs as an argument of the
    // write.
    const TcadVendaBusy busy(ocupado);
    LinhasAltera(linhas, rascunho, CfopEmTodas(CadVendaDocumento::LinhasVistas<TLinhaCfop>(linhas, LinhaCfop), cfop),
                 true);
}

void GravaCfops(TDataSet& documento, const std::function<void(const TCampos&)>& transporte,
                const CadVendaFiscal::TCfopEntrada& in, const CadVendaFiscal::TCfopSaida& out)
{
    // An unchanged CFOP is not written, which spares the header a change that says nothing new.
    if (out.Documento != in.Documento)
        CadVendaCabecalhoEscrita::Grava(documento, SaleDocumentHeader::Cfop(out.Documento));
    // Calling an empty std::function throws, so the writer is tested before the values are
    // compared.
    if (transporte && out.Transporte != in.Transporte) transporte({{"COD_CFOP", out.Transporte}});
}

bool CfopDigitadoCadastrado(TDatabase& db, TDataSet& documento)
{
    const QString typed = CadVendaFiscal::CfopDigitado(Cfop(&documento));
    // Stored before the look-up, so the document keeps the converted code even when the table
    // lacks it and the result is false.
    if (typed != Cfop(&documento)) CadVendaCabecalhoEscrita::Grava(documento, SaleDocumentHeader::Cfop(typed));
    return CadVendaFiscal::CfopCadastrado(db, typed);
}

bool GravaDirecao(TDataSet& documento, const QString& cfop)
{
    const bool saida = CadVendaFiscal::CfopDeSaida(cfop);
    CadVendaCabecalhoEscrita::Grava(documento, SaleDocumentHeader::DirectionOf(saida));
    return saida;
}

void GravaEmEdicao(TDataSet& linha, const TCampos& colunas)
{
    // Edit is called only from browse: a row already in edit or insert takes the columns along
    // with the changes it holds.
    if (linha.Active() && linha.State() == dsBrowse) linha.Edit();
    CampoGravaTodos(&linha, colunas);
}

SalesScreens::TFreightRequest AbreFrete(TDatabase& db, TDataSet& frete, TScratchRow& row, const QVariant& venda,
                                        const QString& pagador)
{
    if (!frete.Active()) frete.Open();
    if (row.Name.isEmpty()) row.Name = frete.Name;
    // Both branches below fill `row` by column name, so its columns have to be defined first.
    row.DefineFrom(frete);
    if (frete.IsEmpty()) {
        row.StartNew();
        // From the generator: two stations launching at once never take the same code.
        CampoGravaTodos(&row, CadVendaFiscal::NovoFrete(int(db.GenId(QStringLiteral("GEN_FRETE_ID"))), venda, pagador));
        return {QStringLiteral("-1"), QString()};
    }
    TScratchRow::TValues shown;
    // Only stored columns are copied; calculated and lookup fields are derived from others and
    // have nothing of their own to edit.
    for (int i = 0; i < frete.FieldCount(); ++i)
        if (const TField* f = frete.Fields(i); f->FieldKind() == fkData) shown.append({f->FieldName(), f->Value()});
    row.StartEdit(shown);
    const QString ibge = CampoTexto(&row, "COD_IBGE_ORIGEM");
    return {ibge, CadVendaFiscal::CidadeUf(db, ibge)};
}

TCampos FreteAposEdicao(const TDataSet& cte, rtl::Currency totalBruto)
{
    const CadVendaTransporte::TFreteValores v =
        CadVendaTransporte::FreteAposEdicao(CampoMoeda(&cte, "CTE_VPREST"), CampoTexto(&cte, "CTE_FORPAG"), totalBruto);
    // Money as the number the column stores.
    TCampos columns{{"CTE_VREC", v.VRec.ToDouble()}};
    // When the freight does not go into the invoice the column is left out altogether, so the
    // caller's write leaves an earlier CTE_FRETENOTA as it stands.
    if (v.FreteNaNota) columns.emplace_back("CTE_FRETENOTA", QStringLiteral("SIM"));
    return columns;
}

bool FreteNaVenda(TDataSet& venda, const TDataSet& cte)
{
    if (!venda.Active() || !CadVendaCabecalhoEscrita::Editando(venda)) return false;
    CadVendaCabecalhoEscrita::Grava(venda, FreteDaVenda(&cte));
    return true;
}

SaleDocumentHeader::THeaderChange FreteDaVenda(const TDataSet* cte)
{
    return SaleDocumentHeader::Freight(CampoTexto(cte, "CTE_FRETENOTA") == QLatin1String("SIM"),
                                       CampoMoeda(cte, "CTE_VPREST"));
}

TCampos OrigemDoRemetente(TDatabase& db, int remetente)
{
    const QString ibge = CadVendaLeituras::IbgeCliente(db, remetente);
    // The null is given explicitly so that the former sender's origin is cleared; leaving the
    // column out would keep a municipality that belongs to somebody else.
    return {{"COD_IBGE_ORIGEM", ibge.isEmpty() ? QVariant() : QVariant(ibge)}};
}

QString ChaveInicial(const TDataSet* documento, const TDataSet* fornecedor, const QString& serie)
{
    // Only the document's own supplier: the list may still stand on the last document's customer.
    if (CampoTexto(fornecedor, "COD_CLIENTE") != CampoTexto(documento, "COD_CLIENTE")) return QString();
    const TField* date = documento->FieldByName(QStringLiteral("DT_VENDA"));
    // A null DT_VENDA is passed as a null QDate. Converting it would turn the zero date value into
    // a real day at the start of the calendar and put a false month into the key.
    return CadVendaFiscal::ChaveInicial(CampoTexto(fornecedor, "COD_ESTADO"),
                                        date->IsNull() ? QDate() : rtl::DateTimeToQDate(date->AsDateTime()),
                                        CampoTexto(fornecedor, "CPF_CNPJ"), CampoTexto(documento, "NOTA_MODELO"), serie,
                                        CampoTexto(documento, "NF_ENTRADA"));
}

std::optional<QVariant> ClienteDaChave(TDataSet& lista, const QString& cpfCnpj)
{
    // Locate runs only on an open list, and its hit is compared once more as text, so that a
    // looser match cannot pick another customer.
    if (!lista.Active() || !lista.Locate(QStringLiteral("CPF_CNPJ"), cpfCnpj) ||
        CampoTexto(&lista, "CPF_CNPJ") != cpfCnpj)
        return std::nullopt;
    return lista.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
}

void AplicaChave(TDataSet& documento, TDataSet& lista, const QString& chave44)
{
    const CadVendaFiscal::TDadosChave d = CadVendaFiscal::LeChave(chave44);
    // A CPF/CNPJ not found in the list hands over no customer, and the date, number and series
    // from the key still reach the header. The search moves the list's current row.
    CadVendaCabecalhoEscrita::Grava(documento, d.Cabecalho(ClienteDaChave(lista, d.CpfCnpj)));
}

void AcrescentaReferenciada(CadVendaColeta::TRascunhos& drafts, TDBDataSet& referenciadas, const QVariant& venda,
                            const QString& chave)
{
    if (!referenciadas.Active()) referenciadas.Open();
    // The key from its generator, as the insert's trigger would draw it: the row shown stands for
    // the stored one, so a removal after the save finds it before the document is read again.
    CadVendaDetalhes::Acrescenta(drafts, referenciadas,
                                 {{QStringLiteral("NFREF_COFIGO"), QVariant::fromValue(referenciadas.Database()->GenId(
                                                                       QStringLiteral("GEN_NFREF_ID")))},
                                  {QStringLiteral("NOTA_FISCAL"), venda},
                                  {QStringLiteral("CHAVE"), chave}});
}

QMap<QString, QString> CamposDaLinha(TDataSet* d)
{
    QMap<QString, QString> row;
    // A null pointer ends in the same empty map as a closed or empty dataset, so the caller needs
    // no test of its own.
    if (d && d->Active() && !d->IsEmpty())
        for (const QString& name : d->FieldNames()) row.insert(name, d->FieldByName(name)->AsString());
    return row;
}

QSet<int> DentesMarcados(TDataSet& odontograma)
{
    QSet<int> teeth;
    if (!odontograma.Active()) odontograma.Open();
    // The walk leaves the dataset at its end. The set keeps a tooth marked in several rows only
    // once.
    for (odontograma.First(); !odontograma.Eof(); odontograma.Next())
        teeth.insert(odontograma.FieldByName(QStringLiteral("ODONTOGRAMA_DENTE"))->AsInteger());
    return teeth;
}

TCampos ColunasDaSeguradora(const SalesScreens::TSeguradoraChoice& s)
{
    // All four columns are given whatever the choice holds, so an empty field replaces what a
    // former insurer left there.
    return {{"MDFE_SEG_XSEG", s.Nome},
            {"MDFE_SEG_CNPJ", s.Cnpj},
            {"MDFE_SEG_NAPOL", s.Apolice},
            {"MDFE_SEG_NVER", s.Averbacao}};
}

} // namespace CadVendaFiscalDados
