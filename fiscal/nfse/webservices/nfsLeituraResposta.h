#pragma once
// What the answer readers of the NFS-e web services share: the answer text prepared for reading,
// the reading terms over TLeitor (a group taken at a level, a field of the current group, a
// message appended) and the message groups that several answers carry alike.
//
// The answers come from outside: a text holding a DOCTYPE is refused before anything is read, and
// fields decode only the predefined entities and character references (TLeitor).

#include "fiscal/core/util/dfeCollection.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/nfse/model/nfsNFSe.h"

#include <functional>

namespace nfse {

namespace resposta {
// The tag names of the readers are ASCII literals.
inline QString S(const char* texto) { return QLatin1String(texto); }
} // namespace resposta

// An owning list of an answer's entries, in answer order.
template <class T> class TListaRetorno : public dfe::TDFeCollection<T> {
public:
    T& NewItem() { return this->New(); }
    T& ItemAt(int Index) { return this->Items(Index); }
    const T& ItemAt(int Index) const { return this->Items(Index); }
};

// One message of a provider: code, text, correction, and the RPS or NFS-e it concerns.
class TMsgRetornoItem {
public:
    QString Codigo;
    QString Mensagem;
    QString Correcao;
    TMsgRetornoIdentificacaoRps IdentificacaoRps;
    TChaveNFeRPS ChaveNFeRPS;
};

// The message of a refused answer.
inline const QString kDoctypeNaoAceito = QStringLiteral("DOCTYPE não é aceito");

// Makes a new message at the end of a reader's list.
using TNovaMensagem = std::function<TMsgRetornoItem&()>;
template <class T> TNovaMensagem NovaMensagem(TListaRetorno<T>& lista)
{
    return [&lista]() -> TMsgRetornoItem& { return lista.NewItem(); };
}

class TLeituraResposta {
public:
    explicit TLeituraResposta(dfe::TLeitor& leitor) : Leitor(leitor) {}

    dfe::TLeitor& Leitor;

    // Leitor.Arquivo cleaned of the provider's namespace prefixes and declarations, and made the
    // current group. False, with Arquivo left as it came, when the text holds a DOCTYPE.
    bool Preparar(TnfseProvedor provedor);

    // The item-th group nome at the level, sought in the text of the level above.
    bool Grupo(int nivel, const QString& nome, int item = 1);
    // The first that is found of the names, at one level.
    bool PrimeiroGrupo(int nivel, std::initializer_list<const char*> nomes);

    // Fields of the current group; a date that does not convert raises (the reader's guard ends
    // the reading there).
    QString Campo(const QString& tag);
    TDateTime DataHora(const QString& tag);
    TDateTime Data(const QString& tag);
    TDateTime DataVcto(const QString& tag); // dd/mm/yyyy, any time after it ignored
    int Inteiro(const QString& tag);
    Currency Valor(const QString& tag);
    QString Atributo(const QString& atributo, const QString& tag = QString());

    // A message with the three texts.
    TMsgRetornoItem& Anexar(const TNovaMensagem& nova, const QString& codigo, const QString& mensagem,
                            const QString& correcao = QString());
    // A message with "Codigo", "Mensagem", "Correcao" and the RPS "Numero", "Serie", "Tipo" of the
    // current group.
    TMsgRetornoItem& AnexarAbrasf(const TNovaMensagem& nova);

    // Every element nome of the text, from its bare start tag through the next end tag, each read
    // alone by a reader of its own.
    static void ParaCadaElemento(const QString& texto, const QString& nome,
                                 const std::function<void(TLeituraResposta&)>& ler);

    // The SP layout: "ChaveNFe" and "ChaveRPS" of an alert or error at the level; the batch
    // information of the current group ("QtdNotasProcessadas" in the send answer,
    // "QtdeNotasProcessadas" in the others); every "Alerta" and then every "Erro" at level 2.
    void LerChavesSP(TChaveNFeRPS& chave, int nivel);
    void LerInformacoesLoteSP(TInformacoesLote& info, const QString& tagQuantidade);
    void LerAlertasErrosSP(const TNovaMensagem& nova);

    // Equiplano: the errors, then the alerts of "mensagemRetorno".
    void LerMensagensEquiplano(const TNovaMensagem& nova);
    // EL: "mensagens" groups with the code in the first four characters and the text from the
    // eighth, up to the first without text.
    void LerMensagensEL(const TNovaMensagem& nova);
    // Infisc's refusal: the code of "mot" and its text with the "CNPJ" and "dhRecbto" of the group.
    TMsgRetornoItem& AnexarMotivoInfisc(const TNovaMensagem& nova);
    // Giap: the "messages" elements of one "notaFiscal" text, code and text split at the last ":".
    static void LerMensagensGiap(const QString& notaFiscal, const TNovaMensagem& nova);
};

// Infisc's code of a motive: the digits before its first blank when it holds "Error".
QString CodigoDoMotivo(const QString& motivo);

// Runs one provider reader: a text it cannot convert ends it with false.
bool LerProtegido(const std::function<bool()>& leitura);

} // namespace nfse
