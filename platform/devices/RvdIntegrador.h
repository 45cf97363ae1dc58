#pragma once
// The fiscal integrator that some states require between an NFC-e program and the tax
// authority (namespace rvd). Only what the fiscal web-service calls use: named parameters, the
// method name, one send and its reply lines. No device exists on this system: Enviar fails with
// "Integrador fiscal não conectado"; TRvdIntegradorSimulado answers with scripted replies.

#include "platform/rvd/RvdComponent.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace rvd {

class TRvdIntegrador : public TRvdComponent {
public:
    explicit TRvdIntegrador(TRvdComponent* owner = nullptr);

    // Parameters, method name, reply and reply lines.
    void Clear();
    void SetParametro(const QString& nome, const QString& valor);
    QString Parametro(const QString& nome) const;
    const QList<QPair<QString, QString>>& Parametros() const { return FParametros; }

    QString NomeComponente = QStringLiteral("Rvd");
    const QString& NomeMetodo() const { return FNomeMetodo; }
    bool Homologacao() const { return FHomologacao; }
    void SetNomeMetodo(const QString& nome, bool homologacao);

    // Sends the parameters under the method name; returns the reply and splits it at "|" into
    // Respostas. Raises rtl::Exception when the device does not answer.
    QString Enviar(int numeroSessao);
    const QString& Resposta() const { return FResposta; }
    const QStringList& Respostas() const { return FRespostas; }
    int UltimoNumeroSessao() const { return FNumeroSessao; }

protected:
    // The exchange with the device: the request and the raw reply.
    virtual QString Transmitir(const QString& pedido);
    QString MontarPedido() const;

private:
    QList<QPair<QString, QString>> FParametros;
    QString FNomeMetodo;
    bool FHomologacao = false;
    QString FResposta;
    QStringList FRespostas;
    int FNumeroSessao = 0;
};

// The integrator for the tests: each send takes the next scripted reply (the last repeats) and
// keeps the request it was given.
class TRvdIntegradorSimulado : public TRvdIntegrador {
public:
    using TRvdIntegrador::TRvdIntegrador;
    QStringList RespostasRoteiro;
    QStringList Pedidos;

protected:
    QString Transmitir(const QString& pedido) override;
};

} // namespace rvd
