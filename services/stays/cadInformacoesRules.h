#pragma once
// The rental details of one item, free of widgets: what the details screen loads from the browser
// row, the item, the customer, the plan and the receipts; the field rules; what OK writes (the
// item, the customers, the sale, its receivables, the price-table row and the change-log row, in
// one transaction); and the versions of the item kept in its change log.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <set>
#include <vector>

class TDatabase;

namespace cadInformacoesRules {

inline const QString kTelefoneVazio = QStringLiteral("(  )    -    ");
inline const QString kMsgSenha = QStringLiteral("Acesso negado! Deseja digitar a senha de um administrador?");
inline const QString kMsgSenhaInvalida = QStringLiteral("SENHA INVÁLIDA!");
inline const QString kMsgBairroAtualizado = QStringLiteral("Bairro Atualizado com sucesso!");
inline const QString kCriadoPor = QStringLiteral("Criado por:");
inline const QString kAlteradoPor = QStringLiteral("Alterado por:");
inline const QString kSemValor = QStringLiteral("0,00");

const QStringList& Tipos();    // "ENT", "TRC", "RET"
const QStringList& Tamanhos(); // the agreed sizes offered

// The fields of the screen that are shown, compared and logged.
enum class TCampo {
    Nome,
    Fantasia,
    Email,
    Endereco,
    Bairro,
    Cep,
    FalarCom,
    Telefone1,
    Telefone2,
    ObsLocacao,
    ObsCliente,
    Tipo,
    Tamanho,
    VlCombinado,
    Dias,
    DiasExtra,
    ValorAtual
};
inline constexpr int kCampos = 17;
QString ColunaLog(TCampo c); // the CAD_LOGLOC column of a field

// The texts of the fields.
struct TDetalhes {
    std::array<QString, kCampos> Texto;
    QString& operator[](TCampo c) { return Texto[size_t(c)]; }
    const QString& operator[](TCampo c) const { return Texto[size_t(c)]; }
};

// The browser row the screen works on.
struct TLinhaNavegador {
    int Referencia = 0, Item = 0, Cliente = 0;
    QString NomeRazao, Fantasia, Servico, ProdTamanho;
    QVariant Qtde;
    QString Fim, BoOrcamento, DiasLocacao;
    QVariant DiariasCobradas;
    rtl::Currency VlVendido;
    QString LocalEntrega, BairroEntrega, BairroCodigo, Cep, FalarCom, Telefone, Telefone2, Observacao;
    QString Combinada, Login;
    QDateTime DtLcto;
};

// ---- Loading ----------------------------------------------------------------------------------
// "D.Extra": the charged extra days, else the days counted past the agreed ones (never below 0);
// empty when the agreed days are a quantity and a unit.
QString DiasExtra(const QString& diasLocacao, const QVariant& diariasCobradas, const QVariant& qtde);
// What was paid of the current value: the sum of the receipt groups, at most the current value;
// a group marked received with nothing summed counts as paid in full.
struct TGrupoRecebido {
    bool Recebida = false;
    rtl::Currency Soma;
};
rtl::Currency ValorPago(const std::vector<TGrupoRecebido>& grupos, rtl::Currency vendido);
// The item's phone, or the customer's when the item's is empty or only the mask.
QString Telefone(const QString& item, const QString& cliente);
QString FormataValor(rtl::Currency v);  // "########0.00"
QString FormataDia(const QDateTime& d); // "DD/MM/YY HH:MM"

struct TCarga {
    TDetalhes Campos;
    bool Container = true;       // the size, days, extra days, container and plan fields are shown
    bool ExtraHabilitado = true; // "D.Extra" can be edited
    QString ValorPago, CacambaEntregue, FormaPgto, DiasPgto, Combinado;
    QString CriadoPor, Dia;
    bool BairroConhecido = false; // the background of "Bairro"
    int BairroEscolhido = -1;
    std::optional<int> PgtoCodigo;
    // As loaded: what OK compares the agreed value, extra days, days and rental remarks with.
    QString VlCombinadoCarregado, DiasExtraCarregado, DiasCarregado, ObsCarregada;
    rtl::Currency VlAnteriorGuardado; // the stored agreed value, the discount's base
    QDateTime CarregadoEm;
};
TCarga Carrega(TDatabase& db, const TLinhaNavegador& l, const QDateTime& agora);

// ---- Field rules --------------------------------------------------------------------------------
// The old rental remarks may only be added to: anything else needs the authorisation.
bool ObservacaoPedeSenha(const QString& carregada, const QString& atual);
bool PedeSenha(bool flag, bool supervisor, double descontoMaximo);
// "O desconto máximo é de N% !" when the typed agreed value gives more than the user's maximum
// discount on the stored one; nothing when the stored value is not above 0.
std::optional<QString> DescontoRecusado(rtl::Currency guardado, rtl::Currency digitado, double maximo);
// The agreed value typed in "Vlr.Comb." (read through the numeric filter); a text that is no number,
// an empty one included, raises naming what was typed.
rtl::Currency ValorDigitado(const QString& texto);
QString DiasAoSair(const QString& texto); // empty becomes "1"; a text that is no whole number raises
QString CepAoSair(const QString& texto);  // the digits through the mask "99.999-999"

// A customer row of the search, and the fields it fills ("Bairro" stays).
struct TClienteBusca {
    int Codigo = 0;
    QString NomeRazao, Fantasia, Cep, Endereco, Numero, Referencia, BairroResidencial, BairroNome;
    QString TelefoneResidencial, Celular, CpfCnpj;
};
void PreencheDoCliente(TDetalhes& d, const TClienteBusca& c);
// The search statement: `contem` puts the text anywhere, else at the start.
QString BuscaClientesSql();
QString BuscaClientesParametro(const QString& texto, bool contem);
std::vector<TClienteBusca> BuscaClientes(TDatabase& db, const QString& texto, bool contem);

// ---- OK -----------------------------------------------------------------------------------------
struct TEstadoOk {
    TLinhaNavegador Linha;
    TCarga Carga;
    TDetalhes Atual;
    TDetalhes Antes; // the before-image, taken at the end of loading
    std::set<TCampo> Vermelhos;
    bool PlanoAlterado = false;
    std::optional<int> ClienteBusca; // the customer search's current row
    int BairroEscolhido = -1;
    bool ExtraHabilitado = true;
    rtl::Currency DiariaExtra; // EMPRESA_DIARIAEXTRA
    int Usuario = 0;
};
struct TResultadoOk {
    bool Saved = false;      // a change was written and logged
    bool Recalcular = false; // the browser's daily charges are to be recomputed
    bool Receber = false;    // the browser's receivables are to be brought up to date
};
// Writes what OK writes, in one transaction; a fault leaves every row as it was and raises.
// Nothing changed: nothing is written. A changed agreed value or number of days that does not read
// raises before anything is written.
TResultadoOk Grava(TDatabase& db, const TEstadoOk& e);

// The registered neighbourhoods whose name holds the text (or whose code it is), active ones only.
struct TBairro {
    int Codigo = 0;
    QString Nome;
};
std::vector<TBairro> BuscaBairros(TDatabase& db, const QString& texto);

// "Atualizar Cadastro": the picked neighbourhood to the customer and the item.
void AtualizaBairro(TDatabase& db, int cliente, int venda, int item, int bairro);

// ---- Versions -----------------------------------------------------------------------------------
struct TLog {
    TDetalhes Campos;
    QString Login;
    QDateTime Data;
};
std::vector<TLog> LeLog(TDatabase& db, int venda, int item); // newest first
// The fields whose texts differ (the agreed and current values compared as numbers).
std::set<TCampo> Diferencas(const TDetalhes& a, const TDetalhes& b);

// The versions of an item: 1 the oldest log row, k + 1 the current item.
class TVersoes {
public:
    TVersoes(std::vector<TLog> log, TDetalhes atual, QString criador, QDateTime criadoEm);
    int Numero() const { return numero_; }
    int Total() const { return int(log_.size()) + 1; }
    bool Atual() const { return numero_ == Total(); }
    QString Rodape() const; // "001" style
    QString TotalTexto() const;
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();
    bool PodeVoltar() const { return numero_ > 1; }
    bool PodeAvancar() const { return !Atual(); }
    const TDetalhes& Campos() const;
    std::set<TCampo> Marcas() const;
    QString Legenda() const;
    QString Usuario() const;
    QString Dia() const;

private:
    const TDetalhes& De(int versao) const;
    std::vector<TLog> log_;
    TDetalhes atual_;
    QString criador_;
    QDateTime criadoEm_;
    int numero_ = 1;
};

} // namespace cadInformacoesRules

namespace cadInformacoesRules {

// What the sales browser hands to "Informações" (TcadInformacoesF) and reads back after it closed.
struct TPedidoInformacoes {
    TLinhaNavegador Linha;
    bool Saved = false;      // out: a change was written and logged (the browser refreshes its row)
    bool Recalcular = false; // out: the browser's daily charges are to be recomputed
    bool Receber = false;    // out: something was written; the browser brings the receivables up to date
};
TPedidoInformacoes& PedidoInformacoes();

} // namespace cadInformacoesRules
