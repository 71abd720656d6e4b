/*
 * Fills a NODEPLUGIN record. The record is reset to its defaults, the caller's info, allocator,
 * icon, level and user data are copied in, and BaseData's destructor and every callback listed are
 * pointed at the NodeData defaults.
 */
#include "hostsdk/hs_nodeplugin.h"

Bool FillNodePlugin(NODEPLUGIN* np, LONG info, DataAllocator alloc, BaseBitmap* icon, LONG level,
                    void* user_data) {
  // A null record gives FALSE with nothing written.
  if (!np) return FALSE;
  *np = NODEPLUGIN();
  np->info = info;
  np->destructor = &BaseData::Destructor;
  np->alloc = alloc;
  np->icon = icon;
  np->level = level;
  np->user_data = user_data;
  np->Init = &NodeData::Init;
  np->Free = &NodeData::Free;
  np->Read = &NodeData::Read;
  np->Write = &NodeData::Write;
  np->Message = &NodeData::Message;
  np->CopyTo = &NodeData::CopyTo;
  np->GetBubbleHelp = &NodeData::GetBubbleHelp;
  np->GetDocument = &NodeData::GetDocument;
  np->GetBranchInfo = &NodeData::GetBranchInfo;
  np->IsInstanceOf = &NodeData::IsInstanceOf;
  np->GetDDescription = &NodeData::GetDDescription;
  np->GetDParameter = &NodeData::GetDParameter;
  np->SetDParameter = &NodeData::SetDParameter;
  np->GetDEnabling = &NodeData::GetDEnabling;
  np->TranslateDescID = &NodeData::TranslateDescID;
  np->IsDocumentRelated = &NodeData::IsDocumentRelated;
  return TRUE;
}
