// The named arrays and the enumerations of the transport-bill contract, each list in its
// order, each enumeration with its members in declaration order.
#include "contracts/WSCTe_tabelas.h"

namespace zempo::contracts::ws_cte {

namespace {

// Each kMembros_ array is the member list that the kTipos row with the matching name points to
// through a span. The span takes its length from the array, so a member added here needs no count
// changed elsewhere, but one inserted before the end shifts the position of those after it. Here
// "Retrato" is at position 0 and "Paisagem" at 1.
constexpr std::string_view kMembros_TipoImpressao[] = {
    "Retrato",
    "Paisagem",
};
constexpr std::string_view kMembros_TipoPagamento[] = {
    "Pago",
    "A_Pagar",
    "Outros",
};
constexpr std::string_view kMembros_FormaAverbacaoCTE[] = {
    "Definitiva",
    "Provisoria",
};
// The leading "Nenhum" holds position 0, so "Producao" is at 1 and "Homologacao" at 2; dropping it
// would move both down by one.
constexpr std::string_view kMembros_TipoAmbiente[] = {
    "Nenhum",
    "Producao",
    "Homologacao",
};
// Member strings are not unique across lists: "NFe" is also in kMembros_TipoDocumentoAnulacao and
// "Outros" in kMembros_TipoPagamento. What keeps them apart is the kTipos row that owns the list,
// so a member cannot be looked up by its text alone.
constexpr std::string_view kMembros_TipoDocumentoCTe[] = {
    "NFe",
    "NF",
    "Outros",
};
constexpr std::string_view kMembros_TipoPropostaFeeder[] = {
    "Mercosul",
    "Alianca",
    "HSBR",
    "Outros",
};
// The first four members are also in kMembros_TipoTomador, but one position lower here, because
// that list opens with "NaoInformado": "Remetente" is 0 here and 1 there, "Destinatario" is 3 here
// and 4 there. A position from one list cannot be used in the other.
constexpr std::string_view kMembros_TipoSeguro[] = {
    "Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico",
};
// The two source lines form one list of 17 members; "IPF" at position 8 is followed directly by
// "SES" at 9. The kTipos row for this list is the only one under the key
// "Dominio.ObjetosDeValor.Enumerador".
constexpr std::string_view kMembros_OrgaoEmissorRG[] = {
    "Nenhum", "SSP", "CNH", "MMA", "DIC", "POF",  "IFP",  "POM",    "IPF",
    "SES",    "MAE", "MEX", "SJS", "SJ",  "SPTC", "SECC", "SEJUSP",
};
// This list and kMembros_SeguradoraAverbacao both have six members and differ only at position 2.
// They are separate types under different namespace keys, so a change to one does not carry over
// to the other.
constexpr std::string_view kMembros_IntegradoraAverbacao[] = {
    "NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig",
};
constexpr std::string_view kMembros_StatusAverbacaoCTe[] = {
    "Pendente",  "Sucesso",        "Cancelado", "Enviado",
    "AgEmissao", "AgCancelamento", "Rejeicao",  "Todos",
};
constexpr std::string_view kMembros_TipoAverbacaoCTe[] = {
    "Autorizacao",
    "Cancelamento",
};
constexpr std::string_view kMembros_TipoDocumentoAnulacao[] = {
    "NFe",
    "CTe",
    "CTouNF",
};
// The kTipos row for this list gives two names, "UnidadeMedida2" and "UnidadeMedida"; the array
// follows the first one, suffix included.
constexpr std::string_view kMembros_UnidadeMedida2[] = {
    "M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST",
};
constexpr std::string_view kMembros_TipoPessoa[] = {
    "Fisica",
    "Juridica",
};
constexpr std::string_view kMembros_StatusMDFe[] = {
    "Todos",
    "EmDigitacao",
    "Pendente",
    "Enviado",
    "Autorizado",
    "EmEncerramento",
    "Encerrado",
    "EmCancelamento",
    "Cancelado",
    "Rejeicao",
    "EmitidoContingencia",
    "AguardandoCompraValePedagio",
    "EventoInclusaoMotoristaEnviado",
};
constexpr std::string_view kMembros_SeguradoraAverbacao[] = {
    "NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig",
};
constexpr std::string_view kMembros_SituacaoAverbacaoFechamento[] = {
    "Todas",
    "EmAberto",
    "EmFechamento",
    "Finalizada",
};
constexpr std::string_view kMembros_TipoCampoCCe[] = {
    "Texto", "Inteiro", "Decimal", "Selecao", "Data",
};
constexpr std::string_view kMembros_StatusCCe[] = {
    "EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao",
};
constexpr std::string_view kMembros_OpcaoSimNao[] = {
    "Nao",
    "Sim",
    "Todos",
};
constexpr std::string_view kMembros_TipoProprietarioVeiculo[] = {
    "TACAgregado",
    "TACIndependente",
    "Outros",
};
constexpr std::string_view kMembros_TipoCTE[] = {
    "Todos", "Normal", "Complemento", "Anulacao", "Substituto",
};
// Compare kMembros_TipoServicoMultimodal before sharing code between the two. "Redespacho" is at 2
// here and at 6 there, and "SubContratacao" here is written "Subcontratacao" there, which an exact
// string comparison treats as different.
constexpr std::string_view kMembros_TipoServico[] = {
    "Normal",
    "SubContratacao",
    "Redespacho",
    "RedIntermediario",
    "ServVinculadoMultimodal",
    "TransporteDePessoas",
    "TransporteDeValores",
    "ExcessoDeBagagem",
};
constexpr std::string_view kMembros_TipoTomador[] = {
    "NaoInformado", "Remetente",     "Expedidor", "Recebedor",
    "Destinatario", "Intermediario", "Outros",
};
constexpr std::string_view kMembros_ResponsavelSeguro[] = {
    "Transportador",
    "Embarcador",
};
// "Poupança" is the one member here outside plain ASCII. In UTF-8 the ç takes two bytes, so the
// view is 9 bytes long for 8 letters; saving the source in another encoding would change the bytes
// stored.
constexpr std::string_view kMembros_TipoContaBanco[] = {
    "Nenhum",
    "Corrente",
    "Poupança",
    "Salario",
};
constexpr std::string_view kMembros_TipoServicoMultimodal[] = {
    "Nenhum",
    "Normal",
    "Subcontratacao",
    "RedespachoIntermediario",
    "VinculadoMultimodalTerceiro",
    "VinculadoMultimodalProprio",
    "Redespacho",
};
constexpr std::string_view kMembros_IndicadorIE[] = {
    "ContribuinteICMS",
    "ContribuinteIsento",
    "NaoContribuinte",
};
constexpr std::string_view kMembros_ParametroRateioFormula[] = {
    "todos",
    "peso",
    "distancia",
    "porNotaFiscal",
    "ValorMercadoria",
    "porCTe",
    "porValorCTe",
    "MetroCubico",
    "porFracionadaTonelada",
    "porFracionadaMetroCubico",
    "PesoLiquido",
    "Volume",
};
constexpr std::string_view kMembros_TipoPropostaMultimodal[] = {
    "Nenhum",
    "CargaFechada",
    "CargaFracionada",
    "Feeder",
    "VAS",
    "TakePayFeeder",
    "TAkePayCabotagem",
    "NoShowCabotagem",
    "FaturamentoContabilidade",
};
constexpr std::string_view kMembros_TipoModeloVeicularCarga[] = {
    "SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao",
};
// The four members after "Nenhum" are the ordered pairs of Porto and Porta. They differ by a
// single vowel in each half, so check the order of the halves when editing: "PortoPorta" is 1 and
// "PortaPorto" is 2.
constexpr std::string_view kMembros_ModalPropostaMultimodal[] = {
    "Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto",
};
constexpr std::string_view kMembros_TipoCobrancaMultimodal[] = {
    "Nenhum",        "BLLongoCurso",  "NotaFiscalServico",
    "CTeRodoviario", "CTeMultimodal", "CTEAquaviario",
};
// Nine members laid out four to a line, with "AprovacaoRejeitada" alone at position 8. The lines
// carry no grouping; "Liquidado" at 3 is followed by "EmFechamento" at 4.
constexpr std::string_view kMembros_SituacaoFatura[] = {
    "EmAntamento",        "Fechado",        "Cancelado",         "Liquidado",
    "EmFechamento",       "EmCancelamento", "SemRegraAprovacao", "AguardandoAprovacao",
    "AprovacaoRejeitada",
};
constexpr std::string_view kMembros_DirecaoViagemMultimodal[] = {
    "Todos", "Norte", "Sul", "Leste", "Oeste",
};
// The longest list here, with 56 members, "Nenhum" at 0 to "Psv" at 55. It is not in alphabetical
// order, and "Outros" is at 38 with more members after it, so sorting it or moving "Outros" to the
// end would change positions. "LançamentoDeLinhas" has a ç, so this list also depends on the
// source encoding.
constexpr std::string_view kMembros_TipoEmbarcacao[] = {
    "Nenhum",
    "Alvarenga",
    "Barcaca",
    "BarcacaPropulsada",
    "Cargueiro",
    "CatamaraMisto",
    "CatamaraPassageiros",
    "ChataCargueira",
    "ChataGraneleira",
    "ChataMista",
    "ChataTanque",
    "Empurrador",
    "Estimulacao",
    "FerryBoat",
    "Flotel",
    "Flutuante",
    "CabreaGuindaste",
    "LanchaMista",
    "LanchaPassageiros",
    "LanchaPratico",
    "ManuseioDeEspias",
    "Pesquisa",
    "Rebocador",
    "Suprimento",
    "Transbordador",
    "CargaPesada",
    "Frigorifico",
    "Glp",
    "Graneleiro",
    "MineroPetroleiro",
    "MultiProposito",
    "NavioCisterna",
    "Passageiros",
    "Petroleiro",
    "PortaConteiner",
    "TanqueQuimico",
    "RoRo",
    "Draga",
    "Outros",
    "Balsa",
    "Dsv",
    "Swath",
    "Rov",
    "Ahts",
    "Ut4000",
    "Ut750",
    "Rsv",
    "TanqueGlp",
    "PatrolVessel",
    "TanqueGnl",
    "LançamentoDeLinhas",
    "BarcoAMotor",
    "BalsaMotorizada",
    "Mpsv",
    "Pesqueiro",
    "Psv",
};
// "Cancelado" is at position 4 here but at 2 in kMembros_SituacaoFatura, although both lists use
// the same text.
constexpr std::string_view kMembros_StatusTitulo[] = {
    "Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado",
};
// "Proprio" is at 0 here and at 1 in kMembros_TipoMotorista, and the other party is "Terceiros"
// here and "Terceiro" there.
constexpr std::string_view kMembros_TipoPropriedadeVeiculo[] = {
    "Proprio",
    "Terceiros",
};
constexpr std::string_view kMembros_TipoRodado[] = {
    "NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros",
};
constexpr std::string_view kMembros_ModoCompraValePedagioTarget[] = {
    "CartaoTarget",
    "PedagioTagViaFacil",
    "PedagioTagVeloe",
    "PedagioTagMoveMais",
};
constexpr std::string_view kMembros_ModeloNotaFiscal[] = {
    "NFModelo01Avulsa",
    "Produtor",
};
constexpr std::string_view kMembros_TipoOutroDocumento[] = {
    "Declaracao",
    "Dutoviario",
    "Outros",
};
constexpr std::string_view kMembros_UnidadeDeMedidaCTeAereo[] = {
    "Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades",
};
constexpr std::string_view kMembros_TipoTrafego[] = {
    "Proprio",
    "Mutuo",
    "Rodoferroviario",
    "Rodoviario",
};
constexpr std::string_view kMembros_SituacaoDocumento[] = {
    "NaoLocalizado",
    "Aprovado",
    "Rejeitado",
    "Inconsistente",
};
// The number in each name is its position plus one up to "Im15" at position 14. The last member
// breaks the pattern: "Im99" is at position 15, so the number has to come from the name and not be
// computed from the position.
constexpr std::string_view kMembros_InformacaoManuseio[] = {
    "Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08",
    "Im09", "Im10", "Im11", "Im12", "Im13", "Im14", "Im15", "Im99",
};
constexpr std::string_view kMembros_FerroviaResponsavel[] = {
    "FerroviaOrigem",
    "FerroviaDestino",
};
constexpr std::string_view kMembros_TipoCarroceria[] = {
    "NaoAplicavel",   "Aberta",     "FechadaBau", "Graneleira",
    "PortaContainer", "Utilitario", "Sider",      "Todos",
};
constexpr std::string_view kMembros_TipoDocumentoRetorno[] = {
    "Nenhum",
    "PDF",
    "XML",
    "Todos",
};
constexpr std::string_view kMembros_TipoPropriedadeContainer[] = {
    "Nenhum",
    "Proprio",
    "Soc",
};
constexpr std::string_view kMembros_Escolaridade[] = {
    "SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior",
    "PosGraduacao",       "Mestrado",          "Doutorado",
};
constexpr std::string_view kMembros_TipoPagamentoCIOT[] = {
    "SemPgto",
    "Cartao",
    "Deposito",
    "Transferencia",
};
constexpr std::string_view kMembros_RegimeTributario[] = {
    "NaoInformado",
    "SimplesNacional",
    "LucroReal",
    "LucroPresumido",
};
constexpr std::string_view kMembros_TipoEmissaoCTeDocumentos[] = {
    "NaoInformado",
    "EmitePorPedidoAgrupado",
    "EmitePorNotaFiscalAgrupada",
    "EmitePorNotaFiscalIndividual",
    "EmitePorPedidoIndividual",
    "EmitePorNotaFiscalAgrupadaEntrePedidos",
};
constexpr std::string_view kMembros_TipoFavorecidoCIOT[] = {
    "Transportador",
    "Motorista",
};
// "Rodoviario" is at 1 here and at 3 in kMembros_TipoTrafego; the shared text does not make the
// two types interchangeable.
constexpr std::string_view kMembros_TipoModal[] = {
    "Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal",
};
// One list of 13 members over two lines: "ISS" is at 6 and "OUTROS" follows at 7. The upper case
// spelling is part of the value, except for "ValorKM" and "ValorKMExcedente", so normalizing the
// case would alter what the table holds.
constexpr std::string_view kMembros_TipoComponenteFrete[] = {
    "TODOS",  "ICMS",    "PEDAGIO",          "DESCARGA", "FRETE",     "ADVALOREM",     "ISS",
    "OUTROS", "ValorKM", "ValorKMExcedente", "CLIENTE",  "PISCONFIS", "INCONSISTENTE",
};
constexpr std::string_view kMembros_TipoVeiculo[] = {
    "Tracao",
    "Reboque",
};
// Eighteen members. Several names extend others, for example "AguardandoAssinatura" at 11 and
// "AguardandoAssinaturaCancelamento" at 12, so matching by prefix would confuse them; compare the
// whole string.
constexpr std::string_view kMembros_SituacaoCTeSefaz[] = {
    "Autorizada",
    "Cancelada",
    "Denegada",
    "Rejeitada",
    "Pendente",
    "Enviada",
    "Inutilizada",
    "EmDigitacao",
    "EmCancelamento",
    "EmInutilizacao",
    "Anulado",
    "AguardandoAssinatura",
    "AguardandoAssinaturaCancelamento",
    "AguardandoAssinaturaInutilizacao",
    "AguardandoEmissaoEmail",
    "AguardandoNFSe",
    "ContingenciaFSDA",
    "AnuladoGerencialmente",
};
// "Outros" comes first here, at position 0, while lists such as kMembros_TipoTomador put it last.
constexpr std::string_view kMembros_EstadoCivil[] = {
    "Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo",
};
// Eighteen members, six to a line, read row by row: "Irmao" is at 5, "Avo" at 6 and "Esposo" at
// 17. Reading down the columns gives the wrong order.
constexpr std::string_view kMembros_TipoParentesco[] = {
    "Nenhum", "Outro",   "Pai",     "Mae",      "Filhos",       "Irmao",
    "Avo",    "Neto",    "Tio",     "Sobrinho", "Bisavo",       "Bisneto",
    "Primo",  "Trisavo", "Trineto", "TioAvo",   "SobrinhoNeto", "Esposo",
};
constexpr std::string_view kMembros_TipoMotorista[] = {
    "Todos",
    "Proprio",
    "Terceiro",
};

// The columns are type name, second name, namespace key, item type and member list. An array row
// fills the item type and leaves members as {}; an enumeration row does the reverse. The second
// name is set in four rows. "ArrayOfMotorista2", for instance, gives "ArrayOfMotorista", which an
// earlier row already uses as its type name for another item in another namespace: "Motorista4"
// there, "Motorista3" here. Keys starting with '#' stand apart from the dotted ones. A swapped
// fourth and fifth column would turn one kind of row into the other.
constexpr TypeRow kTipos[] = {
    {"ArrayOfCTeAnterior", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnterior2", {}},
    {"ArrayOfDocumentosCTe", "", "Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe2", {}},
    {"ArrayOfCTeAnteriorNota", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnteriorNota2", {}},
    {"ArrayOfCampoCCe", "", "Dominio.ObjetosDeValor.WebService.CTe", "CampoCCe2", {}},
    {"ArrayOfCTeComplementar", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar3", {}},
    {"ArrayOfCTeAverbacao", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTeAverbacao2", {}},
    {"ArrayOfCTe", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTe4", {}},
    {"ArrayOfCTeFatura", "", "Dominio.ObjetosDeValor.WebService.CTe", "CTeFatura2", {}},
    {"ArrayOfTitulo", "", "Dominio.ObjetosDeValor.WebService.CTe", "Titulo2", {}},
    {"ArrayOfSituacaoCTe", "", "Dominio.ObjetosDeValor.WebService.CTe", "SituacaoCTe2", {}},
    {"ArrayOfFaturas", "", "Dominio.ObjetosDeValor.WebService.CTe", "Faturas2", {}},
    {"ArrayOfModeloVeicular", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "ModeloVeicular2", {}},
    {"ArrayOfSchedule", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Schedule2", {}},
    {"ArrayOfAnexo", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Anexo2", {}},
    {"ArrayOfTipoOperacao", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "TipoOperacao2", {}},
    {"ArrayOfContainer", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Container2", {}},
    {"ArrayOfDivisaoCapacidadeModeloVeicular",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Carga",
     "DivisaoCapacidadeModeloVeicular2",
     {}},
    {"ArrayOfMotoristaContato",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Carga",
     "MotoristaContato2",
     {}},
    {"ArrayOfDadosBancarios",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Pessoas",
     "DadosBancarios2",
     {}},
    {"ArrayOfMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista4", {}},
    {"StreamBody", "", "#message", "byte", {}},
    {"ArrayOfMotorista2", "ArrayOfMotorista", "Dominio.ObjetosDeValor", "Motorista3", {}},
    {"ArrayOfstring", "", "#arrays", "string", {}},
    {"ArrayOfint", "", "#arrays", "integer", {}},
    {"ArrayOfOutroDocumento", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "OutroDocumento2", {}},
    {"ArrayOfProdutoPerigoso", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "ProdutoPerigoso2", {}},
    {"ArrayOfQuantidadeCarga", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "QuantidadeCarga2", {}},
    {"ArrayOfNFe", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "NFe2", {}},
    {"ArrayOfNotaFiscal", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "NotaFiscal2", {}},
    {"ArrayOfObservacao", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao3", {}},
    {"ArrayOfCTe2", "ArrayOfCTe", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe3", {}},
    {"ArrayOfPedido", "", "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido2", {}},
    {"ArrayOfDocumentoAnterior",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnterior2",
     {}},
    {"ArrayOfDocumentoAnteriorPapel",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "DocumentoAnteriorPapel2",
     {}},
    {"ArrayOfModalAquaviarioContainer",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioContainer2",
     {}},
    {"ArrayOfDadosAverbacao", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "DadosAverbacao2", {}},
    {"ArrayOfTokenCte", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "TokenCte2", {}},
    {"ArrayOfModalMultimodalContainerDocumento",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalMultimodalContainerDocumento2",
     {}},
    {"ArrayOfModalAereoManuseio",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAereoManuseio2",
     {}},
    {"ArrayOfSeguro", "", "Dominio.ObjetosDeValor.Embarcador.CTe", "Seguro2", {}},
    {"ArrayOfModalAquaviarioContainerDocumento",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioContainerDocumento2",
     {}},
    {"ArrayOfModalMultimodalContainer",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalMultimodalContainer2",
     {}},
    {"ArrayOfModalFerroviarioFerrovia",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalFerroviarioFerrovia2",
     {}},
    {"ArrayOfModalAquaviarioBalsa",
     "",
     "Dominio.ObjetosDeValor.Embarcador.CTe",
     "ModalAquaviarioBalsa2",
     {}},
    {"ArrayOfContaContabil",
     "",
     "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil",
     "ContaContabil2",
     {}},
    {"ArrayOfObservacao2", "ArrayOfObservacao", "Dominio.ObjetosDeValor.CTe", "Observacao4", {}},
    {"ArrayOfVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo2", {}},
    {"ArrayOfComponenteAdicional",
     "",
     "Dominio.ObjetosDeValor.Embarcador.Frete",
     "ComponenteAdicional2",
     {}},
    {"ArrayOfEquipamento", "", "Dominio.ObjetosDeValor.Embarcador.Frota", "Equipamento2", {}},
    {"TipoImpressao", "", "Dominio.Enumeradores", "", kMembros_TipoImpressao},
    {"TipoPagamento", "", "Dominio.Enumeradores", "", kMembros_TipoPagamento},
    {"FormaAverbacaoCTE", "", "Dominio.Enumeradores", "", kMembros_FormaAverbacaoCTE},
    {"TipoAmbiente", "", "Dominio.Enumeradores", "", kMembros_TipoAmbiente},
    {"TipoDocumentoCTe", "", "Dominio.Enumeradores", "", kMembros_TipoDocumentoCTe},
    {"TipoPropostaFeeder", "", "Dominio.Enumeradores", "", kMembros_TipoPropostaFeeder},
    {"TipoSeguro", "", "Dominio.Enumeradores", "", kMembros_TipoSeguro},
    {"OrgaoEmissorRG", "", "Dominio.ObjetosDeValor.Enumerador", "", kMembros_OrgaoEmissorRG},
    {"IntegradoraAverbacao", "", "Dominio.Enumeradores", "", kMembros_IntegradoraAverbacao},
    {"StatusAverbacaoCTe", "", "Dominio.Enumeradores", "", kMembros_StatusAverbacaoCTe},
    {"TipoAverbacaoCTe", "", "Dominio.Enumeradores", "", kMembros_TipoAverbacaoCTe},
    {"TipoDocumentoAnulacao", "", "Dominio.Enumeradores", "", kMembros_TipoDocumentoAnulacao},
    {"UnidadeMedida2", "UnidadeMedida", "Dominio.Enumeradores", "", kMembros_UnidadeMedida2},
    {"TipoPessoa", "", "Dominio.Enumeradores", "", kMembros_TipoPessoa},
    {"StatusMDFe", "", "Dominio.Enumeradores", "", kMembros_StatusMDFe},
    {"SeguradoraAverbacao", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SeguradoraAverbacao},
    {"SituacaoAverbacaoFechamento", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoAverbacaoFechamento},
    {"TipoCampoCCe", "", "Dominio.Enumeradores", "", kMembros_TipoCampoCCe},
    {"StatusCCe", "", "Dominio.Enumeradores", "", kMembros_StatusCCe},
    {"OpcaoSimNao", "", "Dominio.Enumeradores", "", kMembros_OpcaoSimNao},
    {"TipoProprietarioVeiculo", "", "Dominio.Enumeradores", "", kMembros_TipoProprietarioVeiculo},
    {"TipoCTE", "", "Dominio.Enumeradores", "", kMembros_TipoCTE},
    {"TipoServico", "", "Dominio.Enumeradores", "", kMembros_TipoServico},
    {"TipoTomador", "", "Dominio.Enumeradores", "", kMembros_TipoTomador},
    {"ResponsavelSeguro", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ResponsavelSeguro},
    {"TipoContaBanco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoContaBanco},
    {"TipoServicoMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoServicoMultimodal},
    {"IndicadorIE", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_IndicadorIE},
    {"ParametroRateioFormula", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ParametroRateioFormula},
    {"TipoPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropostaMultimodal},
    {"TipoModeloVeicularCarga", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoModeloVeicularCarga},
    {"ModalPropostaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModalPropostaMultimodal},
    {"TipoCobrancaMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoCobrancaMultimodal},
    {"SituacaoFatura", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoFatura},
    {"DirecaoViagemMultimodal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_DirecaoViagemMultimodal},
    {"TipoEmbarcacao", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoEmbarcacao},
    {"StatusTitulo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_StatusTitulo},
    {"TipoPropriedadeVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropriedadeVeiculo},
    {"TipoRodado", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoRodado},
    {"ModoCompraValePedagioTarget", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModoCompraValePedagioTarget},
    {"ModeloNotaFiscal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_ModeloNotaFiscal},
    {"TipoOutroDocumento", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoOutroDocumento},
    {"UnidadeDeMedidaCTeAereo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_UnidadeDeMedidaCTeAereo},
    {"TipoTrafego", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoTrafego},
    {"SituacaoDocumento", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoDocumento},
    {"InformacaoManuseio", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_InformacaoManuseio},
    {"FerroviaResponsavel", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_FerroviaResponsavel},
    {"TipoCarroceria", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoCarroceria},
    {"TipoDocumentoRetorno", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoDocumentoRetorno},
    {"TipoPropriedadeContainer", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPropriedadeContainer},
    {"Escolaridade", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_Escolaridade},
    {"TipoPagamentoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoPagamentoCIOT},
    {"RegimeTributario", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_RegimeTributario},
    {"TipoEmissaoCTeDocumentos", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoEmissaoCTeDocumentos},
    {"TipoFavorecidoCIOT", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoFavorecidoCIOT},
    {"TipoModal", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoModal},
    {"TipoComponenteFrete", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoComponenteFrete},
    {"TipoVeiculo", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_TipoVeiculo},
    {"SituacaoCTeSefaz", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_SituacaoCTeSefaz},
    {"EstadoCivil", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "", kMembros_EstadoCivil},
    {"TipoParentesco", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoParentesco},
    {"TipoMotorista", "", "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "",
     kMembros_TipoMotorista},
};

}  // namespace

// Gives the type table as a read-only view, arrays first and enumerations after. The view stays
// valid for the whole run, because kTipos and the member arrays behind its rows have static
// storage; callers own nothing and need no copy.
std::span<const TypeRow> TiposCTe() {
    // The array converts to a span with its length deduced, so a row added to kTipos is returned
    // with no other change. kTipos itself is in the unnamed namespace and cannot be named from
    // another source file.
    return kTipos;
}

}  // namespace zempo::contracts::ws_cte
