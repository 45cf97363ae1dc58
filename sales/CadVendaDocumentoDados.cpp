/*
 * Carries out the sale document's commands on its datasets: numbering, opening and closing, line
 * recalculation, saving, deleting and copying. Header changes go through CadVendaCabecalhoEscrita,
 * line changes are built as lists keyed by line and applied by LinhasAltera, and instalment stamps
 * go through CadVendaDinheiroEscrita. A save is one attempt held by TTentativa: EntregaCabecalho
 * hands the header over, Grava gathers the rows and stores the document, and Gravou or Falhou
 * closes the attempt. Failures of the deletion and of the copy itself come back as text, with
 * empty text meaning success.
 */
#include "sales/CadVendaDocumentoDados.h"

#include "core/ConfigFiscalU.h"
#include "core/Funcoes/IniFiscal.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <vector>

namespace CadVendaDocumento {

namespace {

// Walks the rows from the last to the first, finding each again by its instalment number after it
// is posted (posting may move it out of the filter). `change` returns false to leave a row alone.
template <typename F> void WalkBack(TDataSet* s, const char* numberColumn, F change)
{
    // A missing or closed dataset is accepted and nothing is done, so callers need not test for
    // it.
    if (!s || !s->Active()) return;
    std::vector<QVariant> numbers;
    for (s->Last(); !s->Bof(); s->Prior()) {
        numbers.push_back(s->FieldByName(QLatin1String(numberColumn))->Value());
        // Leaves on the first row itself instead of waiting for Prior to raise Bof. Instalments 1,
        // 2, 3 give the list 3, 2, 1.
        if (s->RecNo() <= 1) break;
    }
    for (const QVariant& n : numbers) {
        if (!s->Locate(QLatin1String(numberColumn), n)) continue;
        // `change` runs twice for a row: with false it just answers whether the row is wanted,
        // with true it writes. A refused row is not posted, so its post events do not run. The
        // write may happen on a scratch row, so `change` must use the row it is given and not a
        // captured dataset.
        if (!change(s, false)) continue;
        CadVendaDinheiroEscrita::Altera(*s, [&](TDataSet& row) { change(&row, true); });
    }
}

// Puts the number on the rows and clears their STATUS, which also brings back rows that Hide had
// marked OCULTA. Receivables marked PARCIAL keep both their number and their status.
void Stamp(TDataSet* s, const char* numberColumn, const QVariant& nf, bool receivables, bool fill)
{
    WalkBack(s, numberColumn, [&](TDataSet* r, bool write) {
        if (receivables && CampoTexto(r, "STATUS") == QLatin1String("PARCIAL")) return false;
        if (!write) return true;
        CampoGrava(r, "NF", nf);
        CampoGrava(r, "STATUS", QString());
        // With `fill`, a row whose VL_PARCELA is 0 takes VL_RECEBER: 0 and 150 become 150 and 150,
        // while 80 and 150 stay as they are. Rows without a VL_PARCELA field are passed over.
        TField* value = fill ? r->FindField(QStringLiteral("VL_PARCELA")) : nullptr;
        if (value && value->AsFloat() == 0) value->SetValue(r->FieldByName(QStringLiteral("VL_RECEBER"))->Value());
        return true;
    });
}

// A receivable already OCULTA is refused so that it is not posted again; PARCIAL ones keep their
// status. Payables are marked whatever their status is.
void Hide(TDataSet* s, const char* numberColumn, bool receivables)
{
    WalkBack(s, numberColumn, [&](TDataSet* r, bool write) {
        const QString status = CampoTexto(r, "STATUS");
        if (receivables && (status == QLatin1String("PARCIAL") || status == QLatin1String("OCULTA"))) return false;
        if (write) CampoGrava(r, "STATUS", QStringLiteral("OCULTA"));
        return true;
    });
}

} // namespace

CadVendaEstado::TTela Tela(const TDataSet* empresa, const TDataSet* usuario, const TTelaPropria& propria,
                           const std::function<bool(const QString&)>& registrada)
{
    // The company and user rows give the starting state; the screen's own settings and the
    // availability of other forms are then laid over it.
    CadVendaEstado::TTela t = CadVendaEstado::TTela::FromRows(empresa, usuario);
    t.ModoCompra = propria.ModoCompra;
    t.OcultaValores = propria.OcultaValores;
    t.ConfereEntrada = registrada(QStringLiteral("TcadConfereEntradaF"));
    // A lookup counts as available when one has been set, unlike the forms, which are asked for by
    // registered name.
    t.Grupos = bool(SalesScreens::GroupLookup());
    t.Departamentos = bool(SalesScreens::DepartmentLookup());
    t.Trelicas = registrada(QStringLiteral("TcadTrelicasF"));
    t.FormLinha = propria.FormLinha;
    t.Linhas = propria.Linhas;
    return t;
}

// Lists the caches a command gives up, in the order Descarta goes through them. Cancelar on the
// payment tab, in a branch with both facts true, gives ItensCompl, Itens, Colunas, Odonto,
// Removidos, Parcelas, Pagar, Devolucao, Transporte, Mdfe, PgtoNfe, Pecas.
std::vector<TCache> Descartes(TComando comando, const QString& ramo, bool abaPagamento)
{
    using C = TCache;
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(ramo);
    const bool roupa = fatos.OpenTakesStock;
    std::vector<TCache> c;
    switch (comando) {
    case TComando::Cancelar: c = {C::ItensCompl, C::Itens, C::Colunas, C::Odonto}; break;
    case TComando::Pesquisar: c = {C::ItensCompl, C::Itens, C::Odonto, C::Colunas, C::Removidos}; break;
    case TComando::Unificar: c = {C::Odonto, C::Itens}; break;
    }
    // Pesquisar already has Removidos in its own list whatever the branch, so it is excluded here
    // to avoid a second entry.
    if (roupa && comando != TComando::Pesquisar) c.push_back(C::Removidos);
    c.insert(c.end(), {C::Parcelas, C::Pagar});
    if (comando != TComando::Pesquisar) c.insert(c.end(), {C::Devolucao, C::Transporte, C::Mdfe});
    if (abaPagamento && comando == TComando::Cancelar) c.push_back(C::PgtoNfe);
    if (fatos.KeepsGarments) c.push_back(C::Pecas);
    return c;
}

void Descarta(const TCaches& caches, TComando comando, const QString& ramo, bool abaPagamento)
{
    // `caches` is indexed by the enum's value, so its entries must stand in the order of TCache.
    // Each cache is discarded in a call of its own, which keeps the list's order.
    for (const TCache c : Descartes(comando, ramo, abaPagamento)) CadVendaColeta::Descarta({caches[size_t(c)]});
}

void Cancela(TDataSet& header)
{
    try {
        CadVendaCabecalhoEscrita::Desiste(header);
    } catch (const std::exception&) {
        // Told by the caller, whose failure came first.
    }
}

void NovoFalhou(TDataSet& header, const QString& message)
{
    // Logged before the cancel, so the record of the first failure does not depend on how the
    // cancel goes.
    CadVendaColeta::ArquivoErro(QStringLiteral("NOVA VENDA - ") + message.toUpper());
    Cancela(header);
}

void Rele(TDataSet& header)
{
    try {
        header.Refresh();
    } catch (const std::exception&) {
        // The failure that made it read again is the one told.
    }
}

void ReabreNoCliente(TQuery& lista, const QVariant& code)
{
    // Closing and opening runs the query again. The result of Locate is not used: a customer no
    // longer in the list leaves the list where the opening put it.
    lista.Close();
    lista.Open();
    lista.Locate(QStringLiteral("COD_CLIENTE"), code);
}

TLinhaComissao LinhaComissao(const TValorDaLinha& valor)
{
    // The type is trimmed so that padding in the column does not reach the commission lookup.
    return {valor("COD_VENDAITEM"), valor("TIPOVENDAITEM").toString().trimmed(),
            rtl::Currency(valor("VL_VENDIDO").toDouble())};
}

// Works out the changes without touching a dataset, from the last line to the first. With no
// employee, the employee and both commission columns are cleared. With an employee for whom the
// line yields no commission, just COD_FUNCIONARIO changes and the two commission columns keep
// their values.
std::vector<TLinhaAlterada> Comissoes(const std::vector<TLinhaComissao>& linhas, const QVariant& employee,
                                      const QVariantMap& percentuais)
{
    std::vector<TLinhaAlterada> changes;
    for (auto l = linhas.rbegin(); l != linhas.rend(); ++l) {
        TLinhaAlterada c{l->Chave, {{QStringLiteral("COD_FUNCIONARIO"), employee.isNull() ? QVariant() : employee}}};
        if (employee.isNull()) {
            c.Columns << qMakePair(QStringLiteral("PC_COMISSAO"), QVariant())
                      << qMakePair(QStringLiteral("COMISSAO"), QVariant());
        } else if (const auto commission = CadVendaItemDados::ComissaoLinha(percentuais, l->Tipo, l->Vendido)) {
            c.Columns << qMakePair(QStringLiteral("PC_COMISSAO"), QVariant(commission->Percentual))
                      << qMakePair(QStringLiteral("COMISSAO"), QVariant(commission->Valor.ToDouble()));
        }
        changes.push_back(std::move(c));
    }
    return changes;
}

void ComissaoDasLinhas(TDatabase& db, TDataSet& itens, SaleDocument::TLinesDraft* linhas, const TDataSet& header,
                       bool& busy)
{
    // Held until the call below returns, so the line changes are made with `busy` raised.
    const TcadVendaBusy quiet(busy);
    ComissaoDasLinhas(db, itens, linhas, header.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->Value());
}

void ComissaoDasLinhas(TDatabase& db, TDataSet& itens, SaleDocument::TLinesDraft* linhas, const QVariant& employee)
{
    const std::vector<TLinhaComissao> read = LinhasVistas<TLinhaComissao>(itens, LinhaComissao);
    // With no lines there is nothing to change, and the percentages are not read from the
    // database.
    if (read.empty()) return;
    // No employee means no query either: Comissoes then clears columns and does not look at the
    // percentages.
    const QVariantMap percents =
        employee.isNull() ? QVariantMap() : CadVendaItemDados::PercentuaisComissao(db, employee);
    LinhasAltera(itens, linhas, Comissoes(read, employee, percents), true);
}

// Numbers the header first and the instalments after it. A null `nf` leaves the header's NF out of
// the change, and the instalments then take the number the header already has.
void AplicaSequencia(TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const QVariant& nf)
{
    SaleDocumentHeader::THeaderChange number;
    // A new header has its quote number reset to the default value in this change; a stored
    // header's quote number is not part of it.
    if (CadVendaCabecalhoEscrita::Novo(header)) number.NrOrcamento.emplace();
    if (!nf.isNull()) number.Nf = nf.toInt();
    CadVendaCabecalhoEscrita::Grava(header, number);
    // Read back from the header after the write, so the rows carry what the header really holds
    // and not the argument.
    const QVariant numero = header.FieldByName(QStringLiteral("NF"))->Value();
    Stamp(parcelas, "PARCELA", numero, true, false);
    Stamp(pagar, "NR_PARCELA", numero, false, false);
}

// `proximo` goes in as the number proposed so far and comes out as the next proposal. When the
// sequence does not go on, it stays as it was and neither the header nor the rows are touched.
void Sequencia(TDatabase& db, TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const TDataSet* empresa,
               bool digitado, const QString& aoEntrar, QString& proximo)
{
    namespace N = CadVendaNumbers;
    if (!header.Active()) return;
    N::TProposta p = N::TProposta::FromRows(&header, empresa);
    p.Digitado = digitado;
    p.AoEntrar = aoEntrar;
    p.Proximo = proximo;
    const N::TSequencia s = N::Sequencia(db, p);
    if (!s.Segue) return;
    proximo = s.Proximo;
    AplicaSequencia(header, parcelas, pagar, s.Nf);
}

CadVendaDatasRules::TDocumento Datas(TDatabase& db, const TDataSet& header, const TDataSet* empresa,
                                     const TDataSet* usuario)
{
    CadVendaDatasRules::TDocumento d = CadVendaDatasRules::TDocumento::FromRows(&header, empresa, usuario);
    d.Now = QDateTime::currentDateTime();
    // The number is asked for when the rules call this, not here. The lambda keeps a reference to
    // `db`, so the database must outlive the returned document.
    d.NextQuote = [&db] { return CadVendaNumbers::ProposedQuoteNumber(db); };
    return d;
}

// Writes the header in two steps with the rows hidden between them. Payables are hidden whenever
// HidesRows is set; receivables need HidesReceivables as well.
void AplicaAbertura(TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const SaleDocumentHeader::TOpening& a)
{
    CadVendaCabecalhoEscrita::Grava(header, a.Columns);
    if (a.HidesRows) {
        if (a.HidesReceivables) Hide(parcelas, "PARCELA", true);
        Hide(pagar, "NR_PARCELA", false);
    }
    CadVendaCabecalhoEscrita::Grava(header, a.Numbers);
}

void CarimbaFechamento(const TDataSet& header, TDataSet* parcelas)
{
    if (!parcelas->Active()) return;
    // The test for null stands apart because in SQL terms a null STATUS is not different from
    // 'PARCIAL'; without it, rows with no status would drop out. The filter stays set after the
    // return.
    parcelas->SetFilter(QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='')"));
    // Closing is the case that asks for `fill`, so instalments with a zero value take their amount
    // to receive here.
    Stamp(parcelas, "PARCELA", header.FieldByName(QStringLiteral("NF"))->Value(), true, true);
}

TLinhaVendida LinhaVendida(const TValorDaLinha& valor)
{
    return {valor("COD_VENDAITEM"), valor("VL_VENDIDO").toDouble()};
}

// Each line's substitution depends on its sold value and on whether the document is open. The
// columns come from the rule, so a column it does not name stays untouched.
std::vector<TLinhaAlterada> SubstituicoesLocacao(const std::vector<TLinhaVendida>& linhas, bool aberto)
{
    std::vector<TLinhaAlterada> changes;
    for (auto l = linhas.rbegin(); l != linhas.rend(); ++l) {
        TLinhaAlterada c{l->Chave, {}};
        for (const auto& [column, value] : CadVendaItemDados::SubstituicaoLocacao(aberto, l->Vendido))
            c.Columns << qMakePair(QString::fromLatin1(column), value);
        changes.push_back(std::move(c));
    }
    return changes;
}

// Follows a change of BO_ORCAMENTO that the header already shows. Leaving the quote state dates
// the sale with `agora`; going back to it leaves the date alone. The lines are then substituted,
// for rental stays with a line dataset.
std::optional<CadVendaSalvar::TCampoNumero> TrocaOrcamento(TDataSet& header, TDataSet* itens,
                                                           SaleDocument::TLinesDraft* linhas, bool locacaoEstadia,
                                                           int anterior, const QDateTime& agora)
{
    const bool open = CampoTexto(&header, "BO_ORCAMENTO") == QLatin1String("S");
    if (!open) {
        SaleDocumentHeader::THeaderChange dated;
        dated.DtVenda = agora;
        CadVendaCabecalhoEscrita::Grava(header, dated);
    }
    // The substitution moves the lines' taxes, which the header's totals follow.
    if (locacaoEstadia && itens)
        LinhasAltera(*itens, linhas, SubstituicoesLocacao(LinhasVistas<TLinhaVendida>(*itens, LinhaVendida), open),
                     false);
    // A stored header keeps its number, so no number field is given back. For a new one the field
    // depends on the direction, the quote state and the previous number.
    if (!CadVendaCabecalhoEscrita::Novo(header)) return std::nullopt;
    return CadVendaSalvar::CampoNumero(CampoTexto(&header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Entrada, open,
                                       anterior);
}

TLinhaAlterada QuantidadeAlterada(const QVariant& chave, const SaleLines::TQuantityChanged& c)
{
    TLinhaAlterada a{chave, {{QStringLiteral("QTDE"), c.Qtde}}};
    // QTDE_BAIXAR is written just when the rule gave a value; otherwise the line keeps the one it
    // has.
    if (c.QtdeBaixar) a.Columns << qMakePair(QStringLiteral("QTDE_BAIXAR"), QVariant(*c.QtdeBaixar));
    a.Columns << qMakePair(QStringLiteral("VL_BRUTO"), QVariant(c.VlBruto.ToDouble()))
              << qMakePair(QStringLiteral("VL_VENDIDO"), QVariant(c.VlVendido.ToDouble()))
              << qMakePair(QStringLiteral("PC_COMISSAO"), QVariant(c.PcComissao))
              << qMakePair(QStringLiteral("COMISSAO"), QVariant(c.Comissao.ToDouble()));
    return a;
}

// Puts the consumer on the header before the list is opened on it, and returns the name read from
// the database.
QString Consumidor(TDatabase& db, TDataSet& header, TQuery& lista, int consumidor)
{
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::Partner(false, consumidor));
    {
        // The list moves to another row as it opens, and its scroll event would run for that move.
        // The block ends before the name is read, so the event is muted for the opening alone.
        const CadVendaColeta::TSemEventos quiet(lista, {&TDataSet::AfterScroll});
        CadVendaColeta::AbreListaCliente(lista, consumidor);
    }
    return CadVendaLeituras::NomeCliente(db, consumidor);
}

QString Consumidor(TDatabase& db, TDataSet& header, TQuery& lista, int consumidor, bool& busy)
{
    const TcadVendaBusy quiet(busy);
    return Consumidor(db, header, lista, consumidor);
}

// Cached updates are turned on for the attempt and turned off by Gravou. Falhou and Religa leave
// them on, so the header can be corrected and tried again.
TTentativa::TTentativa(TDataSet& header, std::initializer_list<TTable*> details) : header_(header), links_(details)
{
    header.SetCachedUpdates(true);
}

// Sets the caller's text to S for the handover and remembers what it was. The S outlasts a
// successful handover, until Religa, Falhou or another handover gives the old text back. The
// attempt keeps a pointer to `digitado`, so that string must live as long as it does.
void TTentativa::EntregaCabecalho(QString& digitado, const std::function<void()>& aoGravar, bool& busy)
{
    // Gives back an earlier handover's text first. With N at the start, a second call would
    // otherwise remember the S of the first call as the old text and N would be lost.
    DevolveDigitado();
    digitadoAntes_ = digitado;
    digitado_ = &digitado;
    digitado = QStringLiteral("S");
    try {
        // Typed and not yet written: a focused control's text, as a post takes it first.
        if (header_.State() != dsBrowse || header_.TakesViewEdits()) header_.UpdateRecord();
        if (aoGravar) aoGravar();
        Entrega(busy);
    } catch (...) {
        // The old text is put back before the exception goes on, so a refused header leaves the
        // caller's text unchanged.
        DevolveDigitado();
        throw;
    }
}

// Ends the dataset's own edit of the header. With no draft this is a plain post; with one, the
// values are lifted off the edit, the edit is cancelled, and they go to the draft and back to the
// display.
void TTentativa::Entrega(bool& busy)
{
    SaleDocument::THeaderDraft* draft = CadVendaCabecalhoEscrita::TDocumentoDoCabecalho::TVinculo::De(header_);
    if (!draft) {
        // Muted for this post alone, so the screen's reactions to a finished post do not run in
        // the middle of a save.
        const CadVendaColeta::TSemEventos quiet(header_, {&TDataSet::AfterScroll, &TDataSet::AfterPost});
        header_.Post();
        return;
    }
    // What the header's post refused, refused still while the header can be corrected.
    for (int i = 0; i < header_.FieldCount(); ++i)
        if (const TField* f = header_.Fields(i); f->Required && f->FieldKind() == fkData && f->IsNull())
            throw EDatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->GetDisplayLabel()));
    // The dataset's own edit, where the header still has one; the document's edit goes on until
    // the save has stored the header (Gravou).
    if (header_.State() != dsEdit && header_.State() != dsInsert) return;
    const TcadVendaBusy quiet(busy);
    const CadVendaColeta::TSemEventos events(header_, {&TDataSet::AfterScroll});
    if (header_.State() == dsInsert) {
        // Copied before Cancel, which throws the inserted row away. `shown` takes the data fields
        // with their nulls, while `held` takes just those with a base column and a value.
        QList<QPair<QString, QVariant>> shown, held;
        for (int i = 0; i < header_.FieldCount(); ++i) {
            const TField* f = header_.Fields(i);
            if (f->FieldKind() != fkData) continue;
            shown.append({f->FieldName(), f->Value()});
            if (!f->origin.isEmpty() && !f->IsNull()) held.append({f->origin, f->Value()});
        }
        header_.Cancel();
        header_.AddShown(shown);
        draft->Add(held);
        return;
    }
    // Must be read before Cancel, after which the dataset no longer knows what was changed.
    const QList<QPair<QString, QVariant>> changed = header_.ChangedFields();
    header_.Cancel();
    // `columns` is filled from raw pointers into these byte arrays, so they have to stay alive
    // until Grava returns.
    std::vector<QByteArray> names;
    names.reserve(size_t(changed.size()));
    TCampos columns;
    for (const auto& [name, value] : changed) {
        names.push_back(name.toLatin1());
        columns.emplace_back(names.back().constData(), value);
    }
    CadVendaCabecalhoEscrita::Grava(header_, columns);
}

void TTentativa::DevolveDigitado()
{
    // The pointer is cleared once the text is back, so calling this again does nothing and the
    // ways out of an attempt can overlap.
    if (!digitado_) return;
    *digitado_ = digitadoAntes_;
    digitado_ = nullptr;
}

void TTentativa::Religa()
{
    links_.Religa();
    DevolveDigitado();
}

// Gives the typed text back, puts the header in edit again without its events, and then relinks
// the details. One text of the failure goes to the log file, and the messages are returned for the
// caller to show.
QStringList TTentativa::Falhou(const SaleDocumentSave::TResult& saved)
{
    DevolveDigitado();
    CadVendaColeta::EditaSemEventos(header_);
    links_.Religa();
    const CadVendaSalvar::TFalha falha = CadVendaSalvar::Falha(saved);
    CadVendaColeta::ArquivoErro(falha.Arquivo);
    return falha.Mensagens;
}

void TTentativa::Gravou(const std::vector<TDataSet*>& written, std::initializer_list<TDataSet*> money,
                        const QList<QPair<QString, QVariant>>& stored, bool saida,
                        std::initializer_list<TQuery*> refresh)
{
    // The confirmation comes first, while the header's edit and cached updates still stand; ending
    // the edit and turning the cache off close the attempt.
    CadVendaColeta::Confirma(header_, written, money, stored, saida, refresh);
    CadVendaCabecalhoEscrita::Termina(header_);
    header_.SetCachedUpdates(false);
}

TGravado Grava(TDatabase& db, const TDataSet& header, TDataSet* parcelas, TDataSet* pagar,
               const CadVendaColeta::TDetalhes& detalhes, SaleDocumentSave::TDocument& in,
               const SaleDocumentSave::TAnswers& respostas)
{
    // A money row still in edit is posted before anything is gathered, so its typed values go into
    // the save. Both datasets must exist here, open or closed.
    for (TDataSet* money : {parcelas, pagar})
        if (money->Active() && money->State() != dsBrowse) money->Post();
    // Has to come after those posts and before Dinheiro, which gathers the rows with the customer
    // they then carry.
    CadVendaCabecalhoDados::ClienteNasParcelas(header, {parcelas, pagar});
    if (!detalhes.Rascunhos) throw EDatabaseError(QStringLiteral("VENDA: a gravação sem o documento"));
    CadVendaColeta::Dinheiro(parcelas, pagar, header, *detalhes.Rascunhos, in);
    CadVendaColeta::Cabecalho(header, detalhes.Rascunhos->Cabecalho, in);
    TGravado g;
    g.Escritos = CadVendaColeta::Detalhes(detalhes, in);
    // The money rows carry the header's customer.
    in.Customer = header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    g.Resultado = SaleDocumentSave::Save(db, in, respostas);
    // What the document alone held of the header is stored now: the row shows it, under the
    // save's own columns.
    if (g.Resultado.Saved && !detalhes.Rascunhos->Cabecalho.Written().isEmpty())
        g.Resultado.Stored = detalhes.Rascunhos->Cabecalho.Written() + g.Resultado.Stored;
    return g;
}

// Records what a finished step settled, for the save to check. The marked customer comes from the
// list's current row, the credit customer from the header; other steps leave `checks` as it is.
void AnotaPasso(CadVendaSalvar::TPasso passo, const CadVendaSalvar::TDecisao& d, const TDataSet& header,
                const TDataSet& lista, SaleDocumentSave::TChecks& checks)
{
    if (passo == CadVendaSalvar::TPasso::MarcaCliente)
        checks.ClienteMarcado = lista.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    if (passo != CadVendaSalvar::TPasso::Credito) return;
    checks.ClienteCredito = CampoTexto(&header, "COD_CLIENTE").toInt();
    checks.Credito = d.Credito;
}

// Gives the BO_RECEBIDA of the current instalment, or empty text when there is none. It also
// leaves the lines on their last row.
QString BaseDaAlteracao(TDataSet* parcelas, TDataSet* itens)
{
    const QString base = parcelas->Active() && !parcelas->IsEmpty() ? CampoTexto(parcelas, "BO_RECEBIDA") : QString();
    if (itens->Active()) itens->Last();
    return base;
}

// `pendentes` stays true once a change was found, and `totalBase` moves to the new total. If a
// change is found with a base of 100 and a total of 120, the base becomes 120, and a later call
// with nothing new still asks about settlements.
bool BaixasDaAlteracao(TDatabase& db, TDataSet* parcelas, TDataSet* itens, const TDataSet& header,
                       const QString& recebidaBase, rtl::Currency& totalBase, bool& pendentes)
{
    if (CadVendaColeta::Alterada(parcelas, itens, header, totalBase, recebidaBase)) {
        pendentes = true;
        totalBase = rtl::Currency(CampoNumero(&header, "TOTAL_LIQUIDO"));
    }
    // The database is asked just when a change is pending.
    return pendentes &&
           SaleDocumentSave::HasSettlements(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
}

void EstadiaGravada(const TDataSet& header)
{
    SalesScreens::TCheckinStay& stay = SalesScreens::CheckinStay();
    // Nothing is recorded without an active stay. NOTA_FISCAL is read from the header, so this
    // belongs after the save has stored it.
    if (stay.Active) stay.Stored = header.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
}

bool RecebidoAteAmanha(TDatabase& db, const TDataSet& header, const QDate& hoje)
{
    // The limit is midnight at the start of tomorrow, so the whole of `hoje` lies before it.
    return CadVendaColeta::RecebidoAte(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                                       QDateTime(hoje.addDays(1), QTime(0, 0)));
}

// Goes from the cheapest test to the most intrusive. A document with nothing received, or a screen
// that does not check receipts, may be changed without a question. The password is asked after a
// yes, and the answer tells a refusal to go on from a refused password.
TRespostaAlteracao PerguntaAlteracao(TDatabase& db, const TDataSet& header, bool verRecebimentos, const QDate& hoje,
                                     const TPerguntasAlteracao& p)
{
    if (!verRecebimentos || !RecebidoAteAmanha(db, header, hoje)) return TRespostaAlteracao::Altera;
    // Optional, and run just when a question is about to appear; Confirma and Autoriza must be
    // set.
    if (p.AntesDePerguntar) p.AntesDePerguntar();
    if (!p.Confirma(CadVendaComandos::AlterarRecebida())) return TRespostaAlteracao::Desistiu;
    if (!p.Autoriza()) return TRespostaAlteracao::SenhaRecusada;
    return TRespostaAlteracao::Altera;
}

TRelido ReleParaExcluir(TDataSet& header, const TDataSet* empresa)
{
    namespace X = CadVendaExclusaoRules;
    // Kind, key and number are taken before the refresh, because afterwards the row may be gone or
    // another may stand in its place. Sumiu describes the document from these values, and Tipo is
    // filled from the row as read again.
    const X::TKind shown = X::TKind::FromRows(&header, empresa);
    const QVariant key = header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    TRelido r;
    r.Numero = CampoTexto(&header, "NF").toInt();
    header.Refresh();
    if (header.IsEmpty() || header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value() != key)
        r.Sumiu = X::VanishedText(shown, r.Numero);
    else r.Tipo = X::TKind::FromRows(&header, empresa);
    return r;
}

QString Exclui(TDatabase& db, const TDataSet& header, const TDataSet* empresa,
               const CadVendaExclusaoRules::TExcluding& by)
{
    try {
        SaleDocumentSave::Exclude(db, CadVendaExclusaoRules::Exclusion(&header, empresa, by));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

QString Exclui(TDatabase& db, TDataSet& header, const TDataSet* empresa, const CadVendaExclusaoRules::TExcluding& by,
               bool& ocupado, bool& excluindo)
{
    // This flag is held through the refresh below, while `ocupado` is let go before it: the
    // refresh's events run with the deletion still marked but the screen no longer busy.
    const TcadVendaBusy excluding(excluindo);
    QString failure;
    {
        const TcadVendaBusy busy(ocupado);
        failure = Exclui(db, header, empresa, by);
    }
    // After a failure the header is not read again and keeps showing the document.
    if (failure.isEmpty()) header.Refresh();
    return failure;
}

TCopia Duplica(TDatabase& db, const TDataSet& header, const TDataSet* empresa, bool devolver, int usuario)
{
    namespace D = CadVendaDuplica;
    // Prepared outside the try, so an exception here reaches the caller; failures of the copy
    // itself become text in Falha.
    const D::TPedido pedido =
        D::Pedido(db, empresa, devolver, usuario, header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    TCopia c;
    try {
        c.NotaFiscal = D::Duplica(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(), pedido.Contexto,
                                  pedido.Estoque)
                           .NotaFiscal;
    } catch (const std::exception& e) {
        const D::TFalha falha = D::Falha(devolver, QString::fromUtf8(e.what()));
        // Some failures have no text for the log file, and those are told to the user alone.
        if (!falha.Arquivo.isEmpty()) CadVendaColeta::ArquivoErro(falha.Arquivo);
        c.Falha = falha.Texto;
    }
    return c;
}

void MarcaImportado(QString& xml)
{
    if (xml.isEmpty()) return;
    CadVendaImporta::MarcaImportado(xml);
    // Cleared after the marking succeeds, so a second call does nothing, while an exception leaves
    // the text in place.
    xml.clear();
}

void EnviaNfse(const QString& to, const QString& workingFolder, const TEnviaNfse& send)
{
    try {
        // Inside the try with the sending, so settings that cannot be read are passed over in the
        // same way as a failed send.
        FuncoesU::LoadMailSettings();
        const FuncoesU::TIniFiscal s = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(workingFolder, 0));
        if (send) send(to, s.EmailAssunto, s.EmailMensagem);
    } catch (const std::exception&) {
        // A failed send does not keep the invoice from being shown.
    }
}

QString PdfNfse(const QString& pdfFile)
{
    // The file and the folder both go through the path mapping before the rule compares them, so
    // that they are in the same form.
    return CadVendaImpressaoRules::PdfNfsePermitido(win::MapPath(pdfFile),
                                                    win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfse")));
}

} // namespace CadVendaDocumento
