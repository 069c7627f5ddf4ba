; Installer of Fenro for 64-bit Windows: Fenro.exe, fenro-cli.exe and the README into
; C:\Program Files\Fenro, a Start-menu shortcut, Uninstall.exe and the Add/Remove Programs entry.
; /S installs and uninstalls without a window.
;
; makensis -DVERSION=1.0.0.1 -DFENRO_EXE=... -DCLI_EXE=... -DREADME=... -DICON=... -DOUTFILE=... FenroSetup.nsi
; (FenroInstaller.cmake does this.)

!macro FENRO_REQUIRE name
    !ifndef ${name}
        !error "Give ${name} with -D${name}=..."
    !endif
!macroend
!insertmacro FENRO_REQUIRE VERSION
!insertmacro FENRO_REQUIRE FENRO_EXE
!insertmacro FENRO_REQUIRE CLI_EXE
!insertmacro FENRO_REQUIRE README
!insertmacro FENRO_REQUIRE ICON
!insertmacro FENRO_REQUIRE OUTFILE

; The Wine here is 64-bit only, and an x86 installer would also see the 32-bit registry and folders.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!define PRODUCT "Fenro"
!define PUBLISHER "Fenro developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Fenro"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Fenro"
; An update goes where the last install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Fenro.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default; the user's UI language picks Russian.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Fenro"
    SetOutPath "$INSTDIR"
    File "/oname=Fenro.exe" "${FENRO_EXE}"
    File "/oname=fenro-cli.exe" "${CLI_EXE}"
    ; Markdown is plain text: as .txt it opens in Notepad.
    File "/oname=README.txt" "${README}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortCut "$SMPROGRAMS\Fenro.lnk" "$INSTDIR\Fenro.exe" "" "$INSTDIR\Fenro.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Fenro.exe,0"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there goes: a file the user saved in the folder keeps the folder.
Section "Uninstall"
    Delete "$SMPROGRAMS\Fenro.lnk"
    Delete "$INSTDIR\Fenro.exe"
    Delete "$INSTDIR\fenro-cli.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
