// Linked with every object of quelvo_data and quelvo_services and without Qt
// Widgets: the build fails here if the driver or a workflow ever calls into windows.
int main()
{
    return 0;
}
