#pragma once
// The VFP-e payment-validator messages: the four requests with their writers, the answers with
// their readers, and the integrator answer part they share. Nothing in the queue program sends
// them yet; the point of sale's integrator driver files the requests and reads the answers.

#include "fiscal/core/xml/dfeGerador.h"

#include <QByteArray>
#include <QString>

namespace fila::vfpe {

// ---- Requests -----------------------------------------------------------------------------------

struct TEnviarPagamento {
    int Identificador = 0;
    QString ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
    double IcmsBase = 0, ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false, HabilitarControleAntiFraude = false;
    QString CodigoMoeda;
    bool EmitirCupomNFCE = false;
    QString OrigemPagamento;
    TEnviarPagamento() { Clear(); }
    // The options, the currency and the origin are kept.
    void Clear();
    QByteArray AsXMLString() const;
    void SetAsXMLString(const QByteArray& xml); // a request read back
};

struct TStatusPagamento {
    int Identificador = 0;
    QString ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo;
    int UltimosQuatroDigitos = 0;
    void Clear() { *this = TStatusPagamento(); }
    QByteArray AsXMLString() const;
};

struct TRespostaFiscal {
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
    void Clear() { *this = TRespostaFiscal(); }
    QByteArray AsXMLString() const;
};

struct TVerificarStatusValidador {
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString CNPJ;
    void Clear() { *this = TVerificarStatusValidador(); }
    QByteArray AsXMLString() const;
};

// ---- Writers ------------------------------------------------------------------------------------

// A request in the common frame; GerarXml is true when the XML writer raised no alert.
class TRequestW {
public:
    virtual ~TRequestW() = default;
    bool GerarXml();
    dfe::TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }
    dfe::TGerador Gerador;

protected:
    TRequestW(int identificador, QString chave, QString metodo)
        : id_(identificador), chave_(std::move(chave)), metodo_(std::move(metodo))
    {
    }
    virtual void Parametros() = 0;
    void Parametro(const QString& nome, dfe::TdfeTipoCampo tipo, const QVariant& valor);

private:
    int id_;
    QString chave_, metodo_;
};

// `totalAsTextKey`: the validator access key whose total goes as text with a decimal comma (the
// setting "ChaveValidadorTotalTexto", empty by default).
class TEnviarPagamentoW : public TRequestW {
public:
    explicit TEnviarPagamentoW(const TEnviarPagamento& request, QString totalAsTextKey = TotalAsTextKey());
    static QString TotalAsTextKey();

private:
    void Parametros() override;
    const TEnviarPagamento& r_;
    QString key_;
};

class TStatusPagamentoW : public TRequestW {
public:
    explicit TStatusPagamentoW(const TStatusPagamento& request)
        : TRequestW(request.Identificador, request.ChaveAcessoValidador, QStringLiteral("EnviarStatusPagamento")),
          r_(request)
    {
    }

private:
    void Parametros() override;
    const TStatusPagamento& r_;
};

class TRespostaFiscalW : public TRequestW {
public:
    explicit TRespostaFiscalW(const TRespostaFiscal& request)
        : TRequestW(request.Identificador, request.ChaveAcessoValidador, QStringLiteral("RespostaFiscal")), r_(request)
    {
    }

private:
    void Parametros() override;
    const TRespostaFiscal& r_;
};

class TVerificarStatusValidadorW : public TRequestW {
public:
    explicit TVerificarStatusValidadorW(const TVerificarStatusValidador& request)
        : TRequestW(request.Identificador, request.ChaveAcessoValidador, QStringLiteral("VerificarStatusValidador")),
          r_(request)
    {
    }

private:
    void Parametros() override;
    const TVerificarStatusValidador& r_;
};

// ---- Answers ------------------------------------------------------------------------------------

struct TIntegradorResposta {
    int Identificador = 0;
    QString Codigo, Valor;
};

// What every answer but the payment's own keeps: the integrator part and the text as received.
class TAnswer {
public:
    TIntegradorResposta IntegradorResposta;
    QByteArray XML() const { return xml_; }

protected:
    QByteArray xml_;
};

struct TRespostaPagamento : TAnswer {
    int IDPagamento = 0;
    QString Mensagem, StatusPagamento, Retorno;
    void SetXML(const QByteArray& xml); // keeps the text and reads the fields
    void Clear();
};

struct TRespostaStatusPagamento : TAnswer {
    QString Retorno;
    void SetXML(const QByteArray& xml);
    void Clear();
};

struct TRespostaVerificarStatusValidador : TAnswer {
    QString CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0, UltimosQuatroDigitos = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo, Retorno;
    void SetXML(const QByteArray& xml);
    void Clear();
};

struct TRetornoRespostaFiscal : TAnswer {
    QString IdRespostaFiscal;
    void SetXML(const QByteArray& xml);
    void Clear();
};

// The readers over an answer text (the records' SetXML use them).
bool LerRespostaPagamento(const QString& xml, TRespostaPagamento& out);
bool LerRespostaStatusPagamento(const QString& xml, TRespostaStatusPagamento& out);
bool LerRespostaVerificarStatusValidador(const QString& xml, TRespostaVerificarStatusValidador& out);
bool LerRetornoRespostaFiscal(const QString& xml, TRetornoRespostaFiscal& out);
bool LerEnviarPagamento(const QString& xml, TEnviarPagamento& out);
void LerIntegradorResposta(const QString& xml, TIntegradorResposta& out);

} // namespace fila::vfpe
